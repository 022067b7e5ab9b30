// Logo: the picture in the logo box at the top right of every report header.
//
// When a file named "LogoRelat.wmf" exists in the working directory, the
// header shows it (a Windows metafile, placeable or plain) in a box 35 high;
// otherwise the built-in picture fills the whole box, 52 high. The file is
// looked for again at every page start, so a logo put in place or removed
// while a report prints shows from the next page on.
//
// Metafiles are drawn with libwmf's gd device layer into a bitmap (see
// docs/DEPENDENCIES.md). A rendered file is kept by path, size and
// modification time, so the pages of a report (and later reports) do not
// draw an unchanged file again; the existence test itself runs every time.
//
// Errors: a file that exists but is not a readable metafile throws
// report::ReportError whose message names the file; the report being
// prepared fails with it and nothing else is affected.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

namespace rel::reports {

// The logo box: 121 wide; 52 high with the built-in picture, 35 with a file.
inline constexpr qreal kLogoWidth = 121;
inline constexpr qreal kLogoHeight = 52;
inline constexpr qreal kLogoFileHeight = 35;

// The file the header looks for, relative to the working directory.
inline constexpr const char* kLogoFileName = "LogoRelat.wmf";

struct LogoPicture {
    std::shared_ptr<const QImage> image;
    qreal height = kLogoHeight; // the box height that goes with it
};

// The built-in picture (drawn once, shared).
std::shared_ptr<const QImage> builtInLogo();

// The picture for the header right now: the file's when `path` exists, the
// built-in one otherwise. Throws ReportError for an unreadable file.
LogoPicture currentLogo(const QString& path = QString::fromLatin1(kLogoFileName));

// Draws a metafile into a bitmap of `size` pixels, the picture stretched to
// it. Throws ReportError naming the file when it cannot be read or
// is not a metafile.
QImage renderMetafile(const QString& path, QSize size);
// The same for the bytes of a metafile; `path` only names it in the error.
QImage renderMetafile(QByteArray bytes, QSize size, const QString& path);

} // namespace rel::reports
