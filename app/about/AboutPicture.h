// The about window's picture: JPEG bytes compiled into the program (the source
// defining aboutPictureJpeg() is generated at build time by
// make_about_picture). The bytes are static data; the QByteArray does not
// copy them.
#pragma once

#include <QByteArray>

namespace rel::app {

[[nodiscard]] QByteArray aboutPictureJpeg();

} // namespace rel::app
