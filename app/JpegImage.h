// JPEG pictures through libjpeg itself, without Qt's image plugins: the about
// window's picture is built into the program as JPEG bytes and decoded here,
// and the build-time tool that makes that picture encodes with the same code.
//
// decodeJpeg() returns an RGB image (grey pictures are expanded to RGB).
// encodeJpeg() takes any QImage and writes a baseline RGB JPEG.
//
// Errors: both throw JpegError whose message is libjpeg's own text. Corrupt
// data that libjpeg would only warn about (a truncated file, a bad Huffman
// code) is an error too: a half-grey picture is never passed off as decoded.
#pragma once

#include <QByteArray>
#include <QImage>
#include <stdexcept>
#include <string>

namespace rel::app {

class JpegError : public std::runtime_error {
public:
    explicit JpegError(const std::string& message) : std::runtime_error(message) {}
};

[[nodiscard]] QImage decodeJpeg(const QByteArray& bytes);
[[nodiscard]] QByteArray encodeJpeg(const QImage& image, int quality);

} // namespace rel::app
