// The logo in the report header: "LogoRelat.wmf" in the working directory
// (placeable and plain metafiles, drawn through libwmf) at height 35, the
// built-in picture at 52 without it, and a clear failure for a file that is
// not a metafile -- after which the next report prints normally.
#include "reports/ReportsTestSupport.h"

#include "report/ReportError.h"
#include "reports/frame/Logo.h"

#include <QTemporaryDir>
#include <string_view>
#include <vector>

namespace rel::reports::testing {
namespace {

// A metafile of one rectangle 200 x 100 filled with `fill`, optionally with
// the placeable header in front.
QByteArray metafile(bool placeable, QColor fill)
{
    // Records are kept as 16-bit words: each starts with its size in words as a low/high pair,
    // then the function number, then the parameters.
    std::vector<quint16> records;
    auto record = [&](quint16 function, std::initializer_list<quint16> params) {
        // The size counts the two size words and the function word plus the parameters: RECTANGLE
        // with four parameters gives 3 + 4 = 7.
        const quint32 size = 3 + quint32(params.size());
        records.insert(records.end(), {quint16(size & 0xffff), quint16(size >> 16), function});
        records.insert(records.end(), params);
    };
    // Red goes in the low byte, green in the next and blue in the third, so Qt::red gives
    // 0x0000FF, split below into low word 0x00FF and high word 0.
    const quint32 colorRef = quint32(fill.red()) | quint32(fill.green()) << 8 | quint32(fill.blue()) << 16;
    record(0x020B, {0, 0});                                         // SETWINDOWORG
    record(0x020C, {100, 200});                                     // SETWINDOWEXT
    record(0x02FC, {0, quint16(colorRef & 0xffff), quint16(colorRef >> 16), 0}); // CREATEBRUSHINDIRECT, solid
    record(0x012D, {0});                                            // SELECTOBJECT
    record(0x041B, {100, 200, 0, 0});                               // RECTANGLE
    record(0x0000, {});                                             // EOF
    // The header's size field counts its own 9 words plus every record word: 5 + 5 + 7 + 4 + 7 + 3
    // = 31, so 40 in all. The placeable header is not counted.
    const quint32 total = 9 + quint32(records.size());
    std::vector<quint16> words;
    if (placeable) {
        words = {0xCDD7, 0x9AC6, 0, 0, 0, 200, 100, 1440, 0, 0};
        // The checksum is the XOR of the ten words before it, appended as the eleventh.
        quint16 checksum = 0;
        for (quint16 w : words)
            checksum ^= w;
        words.push_back(checksum);
    }
    words.insert(words.end(), {1, 9, 0x0300, quint16(total & 0xffff), quint16(total >> 16), 1, 7, 0, 0});
    words.insert(words.end(), records.begin(), records.end());
    QByteArray bytes;
    // Each word is written low byte first.
    for (quint16 w : words)
        bytes.append(char(w & 0xff)).append(char(w >> 8));
    return bytes;
}

// Runs each test in a temporary working directory.
class Logo : public ReportsTest {
protected:
    // Switching the working directory to a fresh temporary one means kLogoFileName is looked up
    // there, so each test starts without a logo file unless it writes one. The class row gives the
    // classes report something to print, so the request ends with a report.
    Logo()
    {
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        central.exec("INSERT INTO tClasses VALUES (1, 'Postos', 'posto.bmp', 1);");
    }
    // The destructor body runs before the members are destroyed, so the old directory is restored
    // before dir_ removes the temporary one.
    ~Logo() override { QDir::setCurrent(previous_); }

    // Writes into the current, temporary directory, replacing any earlier logo. An ASSERT failure
    // here leaves only this helper, so the calling test goes on.
    void writeLogo(const QByteArray& bytes)
    {
        QFile f(QString::fromLatin1(kLogoFileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The logo on a page of the last prepared report.
    const report::ImageItem& logoOn(int page) const
    {
        // Each page is expected to hold exactly one image, the logo; at() throws instead of
        // reading past an empty list.
        const auto& images = prepared.pages.at(page).images;
        EXPECT_EQ(images.size(), 1u);
        return images.at(0);
    }

    // The rectangle covers the whole window, so the centre pixel carries the fill colour whatever
    // the scaling.
    static QColor middle(const report::ImageItem& item)
    {
        return item.image->pixelColor(item.image->width() / 2, item.image->height() / 2);
    }

private:
    QTemporaryDir dir_;
    QString previous_;
};

struct MetafileCase {
    const char* name;
    bool placeable;
};

std::ostream& operator<<(std::ostream& os, const MetafileCase& c) { return os << c.name; }

constexpr MetafileCase kMetafiles[] = {{"Placeable", true}, {"Simples", false}};

class LogoFile : public Logo, public ::testing::WithParamInterface<MetafileCase> {};

TEST_P(LogoFile, PrintsTheFilesPictureAtHeight35)
{
    // Both metafile forms must give the file's height, the fixed logo width and a centre pixel
    // that is clearly red; the bounds leave room for a colour that is not rendered exactly.
    writeLogo(metafile(GetParam().placeable, Qt::red));
    ASSERT_EQ(request("RdBtnClasses"), Outcome::Ready);
    const report::ImageItem& logo = logoOn(0);
    EXPECT_EQ(logo.box.height(), kLogoFileHeight);
    EXPECT_EQ(logo.box.width(), kLogoWidth);
    const QColor c = middle(logo);
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.green(), 60);
    EXPECT_LT(c.blue(), 60);
}

INSTANTIATE_TEST_SUITE_P(Metafile, LogoFile, ::testing::ValuesIn(kMetafiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Logo, WithoutTheFileTheBuiltInPictureFillsTheBox)
{
    ASSERT_EQ(request("RdBtnClasses"), Outcome::Ready);
    const report::ImageItem& logo = logoOn(0);
    EXPECT_EQ(logo.box.height(), kLogoHeight);
    // The image must be the very object builtInLogo() returns.
    EXPECT_EQ(logo.image, builtInLogo());
    EXPECT_FALSE(builtInLogo()->isNull());
}

struct DamagedCase {
    const char* name;
    // A string_view with an explicit length keeps the embedded zero bytes of the third case; the
    // empty case writes a zero-byte file.
    std::string_view bytes;
};

std::ostream& operator<<(std::ostream& os, const DamagedCase& c) { return os << c.name; }

constexpr DamagedCase kDamaged[] = {
    {"Texto", "isto não é um metarquivo, só texto com acentuação"},
    {"Vazio", ""},
    {"CabecalhoPlaceableSemCorpo", std::string_view("\xD7\xCD\xC6\x9A\0\0", 6)},
};

class DamagedLogo : public Logo, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedLogo, FailsTheReportNamingTheFileAndTheNextOneWorks)
{
    writeLogo(QByteArray(GetParam().bytes.data(), qsizetype(GetParam().bytes.size())));
    // The dispatcher is called directly because request() would run prepare outside the try block.
    // Ready shows that the form is made before the logo is read, so the failure can only come from
    // prepare.
    ASSERT_EQ(dispatcher.request(QStringLiteral("RdBtnClasses")), Outcome::Ready);
    try {
        report::prepare(*dispatcher.RelatorioAtual());
        ADD_FAILURE() << "a damaged logo file was printed";
    } catch (const report::ReportError& e) {
        EXPECT_TRUE(e.message().contains(QDir::current().absoluteFilePath(QString::fromLatin1(kLogoFileName))))
            << e.message().toStdString();
    }
    // Remove the file: the same report prepares again, with the built-in logo.
    ASSERT_TRUE(QFile::remove(QString::fromLatin1(kLogoFileName)));
    // The same form prepares again after the failure. The row from the fixture's constructor
    // prints with Visivel 1 shown as "Sim".
    prepared = report::prepare(*dispatcher.RelatorioAtual());
    EXPECT_EQ(logoOn(0).image, builtInLogo());
    EXPECT_TRUE(pagesText().contains(QStringLiteral("Postos\tposto.bmp\tSim")));
}

INSTANTIATE_TEST_SUITE_P(Arquivo, DamagedLogo, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Logo, TheFileIsLookedForAtEveryPageStart)
{
    // Three carriers, three pages. The next page starts as soon as one
    // closes, so a file put in place after page 1 shows from page 3 on.
    central.exec("INSERT INTO tTransp VALUES (1, 'A'), (2, 'B'), (3, 'C');"
                 "INSERT INTO tVeiculo (IdTerminal, IDTransp, Veiculo) VALUES (1, 1, 'V1'), (2, 2, 'V2'), (3, 3, 'V3');"
                 "INSERT INTO tUsuarioVeiculo VALUES (1, 1), (1, 2), (1, 3);");
    ASSERT_EQ(dispatcher.request(QStringLiteral("RdBtnVeic")), Outcome::Ready);
    // A Layouter is used instead of prepare so the file can be written between pages.
    report::Layouter layouter(*dispatcher.RelatorioAtual());
    // advance(1) returns true once layout has ended, and layout must not end before page 1 closes.
    while (layouter.completedPages() < 1)
        ASSERT_FALSE(layouter.advance(1));
    writeLogo(metafile(true, Qt::blue));
    while (!layouter.advance(1)) {
    }
    prepared = layouter.take();
    ASSERT_EQ(prepared.pages.size(), 3u);
    // Page 1 used the built-in picture. Page 2 had already started when page 1 closed, so only
    // page 3 shows the file.
    EXPECT_EQ(logoOn(0).box.height(), kLogoHeight);
    EXPECT_EQ(logoOn(2).box.height(), kLogoFileHeight);
    EXPECT_GT(middle(logoOn(2)).blue(), 200);
}

TEST_F(Logo, AnUnchangedFileIsDrawnOnceAndAChangedOneAgain)
{
    writeLogo(metafile(false, Qt::red));
    // A second call on the unchanged file must hand back the same image.
    const LogoPicture first = currentLogo();
    EXPECT_EQ(currentLogo().image, first.image);
    writeLogo(metafile(false, Qt::blue));
    QFile f(QString::fromLatin1(kLogoFileName));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Moving the modification time ten seconds ahead keeps it from matching the first file's time,
    // even when both writes fall within the same clock tick.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    f.close();
    const LogoPicture second = currentLogo();
    EXPECT_NE(second.image, first.image);
    EXPECT_GT(second.image->pixelColor(second.image->width() / 2, second.image->height() / 2).blue(), 200);
}

} // namespace
} // namespace rel::reports::testing
