#include "reports/frame/Logo.h"

#include "report/ReportError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <mutex>

#include <cstdlib>
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <libwmf/gd/gd.h>

namespace rel::reports {

namespace {

// Bitmaps are drawn at three times the box so the printed logo stays sharp.
constexpr int kScale = 3;

QString unreadable(const QString& path)
{
    return QStringLiteral("O logotipo \"%1\" não pôde ser lido como metarquivo do Windows (WMF).")
        .arg(QFileInfo(path).absoluteFilePath());
}

// libwmf hands the drawn gd image to the caller and exports nothing to free
// it; its layout is the one libwmf installs (libwmf/gd/gd.h, with the
// contiguous pixel block `_tpixels`), all of it allocated with malloc.
void freeGdImage(void* image)
{
    auto* im = static_cast<gdImagePtr>(image);
    if (!im)
        return;
    std::free(im->_tpixels);
    std::free(im->tpixels);
    std::free(im->polyInts);
    std::free(im->style);
    if (im->clip)
        std::free(im->clip->list);
    std::free(im->clip);
    std::free(im);
}

// Owns one libwmf session and the gd image it drew.
struct WmfSession {
    wmfAPI* api = nullptr;
    ~WmfSession()
    {
        if (api) {
            freeGdImage(WMF_GD_GetData(api)->gd_image);
            wmf_mem_close(api);
            wmf_api_destroy(api);
        }
    }
};

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// libwmf trusts the header's largest-record size and allocates it before
// reading a record, so a few damaged bytes could ask for gigabytes. A header
// is believed only when it is a metafile header (after the optional placeable
// one) and no record it announces is longer than the file itself.
bool plausibleHeader(const QByteArray& bytes)
{
    constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
    constexpr qsizetype kPlaceableSize = 22, kHeaderSize = 18;
    qsizetype at = 0;
    if (bytes.size() >= 4 && littleEndian(bytes, 0, 4) == kPlaceableKey)
        at = kPlaceableSize;
    if (bytes.size() < at + kHeaderSize)
        return false;
    const quint32 type = littleEndian(bytes, at, 2);
    const quint32 headerWords = littleEndian(bytes, at + 2, 2);
    const quint64 maxRecordBytes = quint64(littleEndian(bytes, at + 12, 4)) * 2;
    return (type == 1 || type == 2) && headerWords == kHeaderSize / 2
           && maxRecordBytes <= quint64(bytes.size() - at - kHeaderSize);
}

// gd true-colour pixels are 0xAARRGGBB with a 7-bit alpha where 0 is opaque.
QRgb fromGd(int pixel)
{
    const int transparency = (pixel >> 24) & 0x7f;
    const int alpha = 255 - (transparency * 255 + 63) / 127;
    return qRgba((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff, alpha);
}

QImage drawBuiltInLogo()
{
    const QSize size(int(kLogoWidth) * kScale, int(kLogoHeight) * kScale);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0x12, 0x3a, 0x6b), orange(0xf0, 0x8a, 0x1c);
    // A globe with an orbit: the tracking central's mark.
    const QRectF globe(12, 18, 120, 120);
    p.setPen(QPen(navy, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(globe);
    p.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
    p.drawEllipse(globe.adjusted(30, 0, -30, 0));
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    p.setPen(QPen(orange, 7));
    p.drawArc(globe.adjusted(-8, 34, 8, -34), 200 * 16, 300 * 16);
    p.setBrush(orange);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(globe.right() + 4, globe.center().y() - 14), 9, 9);
    // The company name beside it, as large as fits.
    const QRectF words(150, 30, size.width() - 156, 56);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    const QString name = QStringLiteral("CORVANTA");
    for (int px = 44; px > 8; --px) {
        font.setPixelSize(px);
        if (QFontMetricsF(font).horizontalAdvance(name) <= words.width())
            break;
    }
    p.setFont(font);
    p.setPen(navy);
    p.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, name);
    font.setBold(false);
    font.setPixelSize(font.pixelSize() * 3 / 5);
    p.setFont(font);
    p.setPen(orange);
    p.drawText(QRectF(words.left(), words.bottom() + 2, words.width(), 40), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Tecnologia"));
    return image;
}

// The last file drawn, by what identifies its content on disk.
struct Cache {
    std::mutex mutex;
    QString path;
    QDateTime modified;
    qint64 bytes = -1;
    std::shared_ptr<const QImage> image;
};

Cache& cache()
{
    static Cache c;
    return c;
}

} // namespace

QImage renderMetafile(const QString& path, QSize size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw report::ReportError(unreadable(path) + u' ' + file.errorString());
    return renderMetafile(file.readAll(), size, path);
}

QImage renderMetafile(QByteArray bytes, QSize size, const QString& path)
{
    if (!plausibleHeader(bytes))
        throw report::ReportError(unreadable(path));
    WmfSession session;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&session.api, flags, &options) != wmf_E_None) {
        session.api = nullptr; // a failed create leaves nothing to destroy
        throw report::ReportError(unreadable(path));
    }
    wmf_gd_t* device = WMF_GD_GetData(session.api);
    device->type = wmf_gd_image;

    wmfD_Rect bbox;
    if (wmf_mem_open(session.api, reinterpret_cast<unsigned char*>(bytes.data()), bytes.size()) != wmf_E_None
        || wmf_scan(session.api, 0, &bbox) != wmf_E_None)
        throw report::ReportError(unreadable(path));
    // An empty picture (no drawing at all) is no logo either.
    if (!(bbox.BR.x > bbox.TL.x) || !(bbox.BR.y > bbox.TL.y))
        throw report::ReportError(unreadable(path));

    device->bbox = bbox;
    device->width = unsigned(size.width());
    device->height = unsigned(size.height());
    if (wmf_play(session.api, 0, &bbox) != wmf_E_None || !device->gd_image)
        throw report::ReportError(unreadable(path));
    const int* pixels = wmf_gd_image_pixels(device->gd_image);
    if (!pixels)
        throw report::ReportError(unreadable(path));

    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = fromGd(pixels[y * size.width() + x]);
    }
    return image;
}

std::shared_ptr<const QImage> builtInLogo()
{
    static const auto picture = std::make_shared<const QImage>(drawBuiltInLogo());
    return picture;
}

LogoPicture currentLogo(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {builtInLogo(), kLogoHeight};

    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    const QString absolute = info.absoluteFilePath();
    const QDateTime modified = info.lastModified();
    if (!c.image || c.path != absolute || c.modified != modified || c.bytes != info.size()) {
        c.image.reset();
        auto image = std::make_shared<const QImage>(
            renderMetafile(absolute, QSize(int(kLogoWidth) * kScale, int(kLogoFileHeight) * kScale)));
        c.path = absolute;
        c.modified = modified;
        c.bytes = info.size();
        c.image = std::move(image);
    }
    return {c.image, kLogoFileHeight};
}

} // namespace rel::reports
