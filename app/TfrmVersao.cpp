/*
 * Builds the frameless about and splash dialog: a sunken navy panel holds the embedded picture,
 * and three bold white labels sit on top of that picture through a layout owned by the picture
 * label. Every show fills in the version and file-time labels, then centres the window on its
 * screen. showAsAbout starts a 6-second timer and then runs the dialog modally. showAsSplash only
 * shows the dialog and processes pending events once.
 */
#include "TfrmVersao.h"

#include "JpegImage.h"
#include "about/AboutPicture.h"
#include "data/Session.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

namespace rel::app {
namespace {

// The label is created as a child of parent, so Qt deletes it with the picture label. Its font is
// the default enlarged by 4 points and made bold. The transparent background lets the pixmap show
// through.
QLabel* overlayLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

} // namespace

TfrmVersao::TfrmVersao(QString programFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), programFile_(std::move(programFile))
{
    setObjectName(QStringLiteral("frmVersao"));
    setWindowTitle(QStringLiteral("Sobre o Programa"));
    setFixedSize(754, 484);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setStyleSheet(QStringLiteral("QFrame { background: rgb(8, 24, 58); }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    imgVersao = new QLabel(panel);
    imgVersao->setObjectName(QStringLiteral("imgVersao"));
    imgVersao->setAlignment(Qt::AlignCenter);
    // Only JpegError is caught here; any other exception thrown while decoding leaves the
    // constructor.
    try {
        imgVersao->setPixmap(QPixmap::fromImage(decodeJpeg(aboutPictureJpeg())));
    } catch (const JpegError& e) {
        qWarning("About picture not shown: %s", e.what());
    }
    // Margins equal to the frame width keep the picture inside the sunken border instead of
    // painting over it.
    auto* fill = new QVBoxLayout(panel);
    fill->setContentsMargins(panel->frameWidth(), panel->frameWidth(), panel->frameWidth(),
                             panel->frameWidth());
    fill->addWidget(imgVersao);

    lblModulo = overlayLabel(imgVersao, QStringLiteral("Módulo de Relatórios"));
    lblVersao = overlayLabel(imgVersao, QString());
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblDataHora = overlayLabel(imgVersao, QString());
    lblDataHora->setObjectName(QStringLiteral("lblDataHora"));
    // The layout is set on imgVersao itself, so the labels are drawn over its pixmap. The stretch
    // added last pushes the three lines to the top.
    auto* lines = new QVBoxLayout(imgVersao);
    lines->setContentsMargins(40, 40, 40, 40);
    lines->addWidget(lblModulo);
    lines->addWidget(lblVersao);
    lines->addWidget(lblDataHora);
    lines->addStretch();

    // The timer is parented to the dialog and only showAsAbout starts it, so the splash never
    // closes on its own.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(6000);
    connect(Timer1, &QTimer::timeout, this, &TfrmVersao::Timer1Timer);
}

void TfrmVersao::showAsAbout()
{
    Timer1->start();
    exec();
}

void TfrmVersao::showAsSplash()
{
    show();
    // Processing events here lets the splash paint before the caller goes on with start-up work
    // that would keep the event loop busy.
    QApplication::processEvents();
}

void TfrmVersao::showEvent(QShowEvent* event)
{
    // The labels are filled before the base showEvent, so the first paint already shows the
    // version and date.
    FormShow();
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TfrmVersao::FormShow()
{
    lblVersao->setText(QStringLiteral("Versão ") + data::VersaoPrograma());
    // If programFile_ does not exist, lastModified() is an invalid QDateTime and the line shows an
    // empty string.
    lblDataHora->setText(QFileInfo(programFile_).lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}

void TfrmVersao::keyPressEvent(QKeyEvent* event)
{
    // Only Esc closes; every other key, Enter included, is swallowed so the
    // box stays until its timer fires.
    if (event->key() == Qt::Key_Escape)
        close();
    event->accept();
}

void TfrmVersao::Timer1Timer()
{
    // The timer repeats unless stopped. Without this stop it would keep firing while the dialog is
    // hidden and could close a later splash within 6 seconds.
    Timer1->stop();
    close();
}

} // namespace rel::app
