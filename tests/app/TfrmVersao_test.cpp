// The about window: its lines, its picture, and how it closes.
#include "TfrmVersao.h"
#include "data/Session.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace rel::app {
namespace {

// Fixture that gives each test a fresh temporary directory holding the file whose modification
// time the window shows, dated 05/04/2023 17:08:59 unless a test calls touch again.
class AboutWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file sits inside dir, so it goes away when the fixture's QTemporaryDir is destroyed.
        program = dir.filePath(QStringLiteral("relatorios"));
        touch(QDateTime(QDate(2023, 4, 5), QTime(17, 8, 59)));
    }

    // Creates the file on its first call, and re-dates the same file on later calls. An ASSERT
    // failing here leaves only touch, not the calling test.
    void touch(const QDateTime& modified)
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    QTemporaryDir dir;
    QString program;
};

TEST_F(AboutWindow, ShowsVersionAndTheProgramFilesDateOverThePicture)
{
    TfrmVersao about(program);
    about.showAsSplash();
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(about.windowTitle(), "Sobre o Programa");
    EXPECT_EQ(about.size(), QSize(754, 484));
    EXPECT_EQ(about.lblModulo->text(), "Módulo de Relatórios");
    EXPECT_EQ(about.lblVersao->text(), "Versão " + data::VersaoPrograma());
    // The shown text is day/month/year hour:minute. The 59 seconds set in SetUp are dropped rather
    // than rounded, so 17:08:59 shows as 17:08.
    EXPECT_EQ(about.lblDataHora->text(), "05/04/2023 17:08");
    EXPECT_EQ(about.imgVersao->pixmap().size(), QSize(754, 484));
    // showAsSplash leaves the close timer stopped, unlike showAsAbout below.
    EXPECT_FALSE(about.Timer1->isActive()) << "the splash screen stays for the whole start-up";
}

TEST_F(AboutWindow, EveryShowRereadsTheFileDate)
{
    TfrmVersao about(program);
    about.showAsSplash();
    about.hide();
    // The new date is written while the window is hidden, so only the later show can have read it.
    touch(QDateTime(QDate(2024, 12, 31), QTime(23, 59)));
    about.show();
    EXPECT_EQ(about.lblDataHora->text(), "31/12/2024 23:59");
}

TEST_F(AboutWindow, OnlyEscClosesTheAboutBoxBeforeItsTimer)
{
    TfrmVersao about(program);
    bool stillOpenAfterOtherKeys = false;
    // Queued before showAsAbout, which returns only once the box has closed. These key presses
    // therefore run from inside that call while the box is still up.
    QTimer::singleShot(0, &about, [&] {
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Space, Qt::Key_F4})
            QTest::keyClick(&about, key);
        stillOpenAfterOtherKeys = about.isVisible();
        QTest::keyClick(&about, Qt::Key_Escape);
    });
    about.showAsAbout();
    EXPECT_TRUE(stillOpenAfterOtherKeys);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutWindow, AboutBoxClosesItselfWhenItsTimerFires)
{
    TfrmVersao about(program);
    // The default six-second interval is checked before the test shortens it.
    EXPECT_EQ(about.Timer1->interval(), 6000);
    about.Timer1->setInterval(20); // the same path, without waiting six seconds
    about.showAsAbout();           // returns only once the timer closed the box
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(about.Timer1->isActive());
}

} // namespace
} // namespace rel::app
