#include "platform/report/jpegcodec.h"
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
extern "C" {
#include <jpeglib.h>
}

namespace calendra::report::jpeg {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to the
// setjmp of the call under way. Every object that outlives the jump lives in a state struct on the
// heap, never as a local of the function that called setjmp.
struct ErrorManager {
    jpeg_error_mgr pub{};
    std::jmp_buf jump{};
};

[[noreturn]] void onError(j_common_ptr c) {
    std::longjmp(reinterpret_cast<ErrorManager*>(c->err)->jump, 1);
}
void noMessage(j_common_ptr) {}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32 = JCS_EXT_BGRX; // QImage::Format_RGB32 in memory
#else
constexpr J_COLOR_SPACE kRgb32 = JCS_EXT_XRGB;
#endif

void useErrors(jpeg_common_struct* c, ErrorManager& err) {
    c->err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = noMessage;
}

// Weights of an area average from `in` samples to `out` (in >= out): each output sample takes
// the input samples it overlaps, each by the share of it that it covers. Only the `count` output
// samples from `from` on are kept, their input counted from `offset`.
struct Spans {
    std::vector<int> first, count;
    std::vector<float> weight;
    void build(int in, int out, int from, int n, int offset) {
        first.assign(n, 0);
        count.assign(n, 0);
        weight.clear();
        const double step = double(in) / out;
        for (int k = 0; k < n; ++k) {
            const int o = from + k;
            const double a = o * step, b = std::min<double>(in, (o + 1) * step);
            const int i0 = int(std::floor(a));
            const int i1 = std::min(in - 1, int(std::ceil(b)) - 1);
            first[k] = i0 - offset;
            double sum = 0;
            const size_t at = weight.size();
            for (int i = i0; i <= i1; ++i) {
                const double w = std::min<double>(b, i + 1) - std::max<double>(a, i);
                weight.push_back(float(std::max(0.0, w)));
                sum += std::max(0.0, w);
            }
            count[k] = i1 - i0 + 1;
            for (size_t j = at; j < weight.size(); ++j)
                weight[j] = float(weight[j] / (sum > 0 ? sum : 1));
        }
    }
};

// Where the rows of a scaled decode go.
struct RowSink {
    virtual ~RowSink() = default;
    virtual void useErrors(ErrorManager&) {}
    virtual void begin(int width, int height) = 0;
    virtual void row(int y, const uchar* rgb32) = 0;
};

// The four bytes of a pixel (B, G, R, X in memory) as four floats, worked on at once.
using Px = float __attribute__((vector_size(16)));
using PxBytes = unsigned char __attribute__((vector_size(4)));
using PxInts = int __attribute__((vector_size(16)));

struct DecodeState {
    jpeg_decompress_struct cinfo{};
    ErrorManager err;
    bool created = false;
    RowSink* sink = nullptr;
    std::vector<uchar> line; // one output row (RGB32)
    std::vector<uchar> row;  // one decoded row (RGB32)
    std::vector<Px> acc;     // the decoded rows of the output row being gathered, weighted
    Spans spans;
};

// Adds the decoded row, weighted by its share of the output row.
void gather(DecodeState* s, float share) {
    const uchar* p = s->row.data();
    Px* a = s->acc.data();
    const size_t n = s->acc.size();
    for (size_t i = 0; i < n; ++i, p += 4) {
        PxBytes b;
        std::memcpy(&b, p, 4);
        a[i] += share * __builtin_convertvector(b, Px);
    }
}

// Averages the gathered rows across to the output width and hands the row on; the gathering
// starts again.
void emitRow(DecodeState* s, int y, double weight) {
    auto* line = reinterpret_cast<QRgb*>(s->line.data());
    const float f = float(weight > 0 ? 1.0 / weight : 0.0);
    const Px* a = s->acc.data();
    const float* wgt = s->spans.weight.data();
    const int w = int(s->spans.first.size());
    const Px lo = {0.f, 0.f, 0.f, 0.f}, hi = {255.f, 255.f, 255.f, 255.f};
    for (int x = 0; x < w; ++x) {
        Px sum = lo;
        const Px* p = a + s->spans.first[x];
        for (int k = 0; k < s->spans.count[x]; ++k)
            sum += *wgt++ * p[k];
        sum = sum * f + 0.5f;
        sum = sum < lo ? lo : sum;
        sum = sum > hi ? hi : sum;
        const PxInts v = __builtin_convertvector(sum, PxInts);
        line[x] = 0xff000000u | (uint(v[2]) << 16) | (uint(v[1]) << 8) | uint(v[0]);
    }
    std::fill(s->acc.begin(), s->acc.end(), lo);
    s->sink->row(y, s->line.data());
}

// Runs the decode, the rows going to the sink; every libjpeg call of the sink's own jumps back
// here too on an error, through the shared error manager. Only `part` of the picture scaled to
// `target` goes to the sink (its rows numbered from 0): the rows above it are skipped without
// their colour work, those below are not decoded, and the columns beside it are left out.
bool runDecode(DecodeState* s, const QByteArray* data, QSize target, QRect part) {
    useErrors(reinterpret_cast<jpeg_common_struct*>(&s->cinfo), s->err);
    s->sink->useErrors(s->err);
    if (setjmp(s->err.jump))
        return false;
    jpeg_create_decompress(&s->cinfo);
    s->created = true;
    jpeg_mem_src(&s->cinfo, reinterpret_cast<const uchar*>(data->constData()), (unsigned long)data->size());
    if (jpeg_read_header(&s->cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    if (s->cinfo.jpeg_color_space == JCS_CMYK || s->cinfo.jpeg_color_space == JCS_YCCK)
        return false;
    const int w = int(s->cinfo.image_width), h = int(s->cinfo.image_height);
    const int tw = std::clamp(target.width(), 1, w), th = std::clamp(target.height(), 1, h);
    part = part.isValid() ? part.intersected(QRect(0, 0, tw, th)) : QRect(0, 0, tw, th);
    if (part.isEmpty())
        return false;
    int denom = 1;
    for (int d : {8, 4, 2}) {
        if ((w + d - 1) / d >= tw && (h + d - 1) / d >= th) {
            denom = d;
            break;
        }
    }
    s->cinfo.scale_num = 1;
    s->cinfo.scale_denom = unsigned(denom);
    s->cinfo.out_color_space = kRgb32;
    jpeg_start_decompress(&s->cinfo);
    const int iw = int(s->cinfo.output_width), ih = int(s->cinfo.output_height);
    const double stepX = double(iw) / tw, stepY = double(ih) / th;
    // The decoded columns the part needs; libjpeg widens them to whole blocks.
    const int needX0 = std::clamp(int(std::floor(part.left() * stepX)), 0, iw - 1);
    const int needX1 = std::clamp(int(std::ceil((part.right() + 1) * stepX)), needX0 + 1, iw);
    JDIMENSION cropX = JDIMENSION(needX0), cropW = JDIMENSION(needX1 - needX0);
    if (needX0 > 0 || needX1 < iw)
        jpeg_crop_scanline(&s->cinfo, &cropX, &cropW);
    const int x0 = int(cropX);
    s->sink->begin(part.width(), part.height());
    s->row.resize(size_t(cropW) * 4);
    s->line.resize(size_t(part.width()) * 4);
    // The decoded rows above the part are skipped.
    const int skip = std::clamp(int(std::floor(part.top() * stepY)), 0, ih - 1);
    if (skip > 0)
        jpeg_skip_scanlines(&s->cinfo, JDIMENSION(skip));
    if (iw == tw && ih == th) { // the DCT scale gave the target exactly
        const size_t offset = size_t(part.left() - x0) * 4;
        while (int(s->cinfo.output_scanline) <= part.bottom()) {
            const int y = int(s->cinfo.output_scanline);
            JSAMPROW line = s->row.data();
            jpeg_read_scanlines(&s->cinfo, &line, 1);
            if (y >= part.top())
                s->sink->row(y - part.top(), s->row.data() + offset);
        }
        jpeg_abort_decompress(&s->cinfo); // rows below the part are not needed
        return true;
    }
    const int pw = part.width();
    s->acc.assign(size_t(cropW), Px{0.f, 0.f, 0.f, 0.f});
    s->spans.build(iw, tw, part.left(), pw, x0);
    int y = part.top();
    const int yEnd = part.top() + part.height();
    double gathered = 0, rowEnd = (y + 1) * stepY;
    while (int(s->cinfo.output_scanline) < ih && y < yEnd) {
        const int j = int(s->cinfo.output_scanline);
        JSAMPROW line = s->row.data();
        jpeg_read_scanlines(&s->cinfo, &line, 1);
        double pos = std::max<double>(j, y * stepY); // the first row may start inside this one
        while (pos < j + 1 && y < yEnd) {
            const double end = std::min<double>(j + 1, rowEnd);
            const float share = float(end - pos);
            if (share > 0) {
                gather(s, share);
                gathered += share;
            }
            pos = end;
            if (pos >= rowEnd - 1e-9) {
                emitRow(s, y - part.top(), gathered);
                ++y;
                rowEnd = (y + 1) * stepY;
                gathered = 0;
            }
        }
    }
    if (y < yEnd && gathered > 0)
        emitRow(s, y++ - part.top(), gathered);
    for (; y < yEnd; ++y) // rounding left a last row unfilled: repeat the one above
        s->sink->row(y - part.top(), s->line.data());
    jpeg_abort_decompress(&s->cinfo); // rows past the last output row are not needed
    return true;
}

struct HeaderState {
    jpeg_decompress_struct cinfo{};
    ErrorManager err;
    bool created = false;
};

bool runHeader(HeaderState* s, const QByteArray* data, Header* h) {
    useErrors(reinterpret_cast<jpeg_common_struct*>(&s->cinfo), s->err);
    if (setjmp(s->err.jump))
        return false;
    jpeg_create_decompress(&s->cinfo);
    s->created = true;
    jpeg_mem_src(&s->cinfo, reinterpret_cast<const uchar*>(data->constData()), (unsigned long)data->size());
    if (jpeg_read_header(&s->cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    h->size = QSize(int(s->cinfo.image_width), int(s->cinfo.image_height));
    h->components = s->cinfo.num_components;
    h->ycbcr = s->cinfo.jpeg_color_space == JCS_YCbCr;
    h->readable = s->cinfo.jpeg_color_space != JCS_CMYK && s->cinfo.jpeg_color_space != JCS_YCCK;
    h->passable = h->ycbcr && h->components == 3 && s->cinfo.data_precision == 8 && !s->cinfo.arith_code;
    return true;
}

struct EncodeState {
    jpeg_compress_struct cinfo{};
    ErrorManager err;
    bool created = false;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool runEncode(EncodeState* s, const QImage* img, int quality) {
    useErrors(reinterpret_cast<jpeg_common_struct*>(&s->cinfo), s->err);
    if (setjmp(s->err.jump))
        return false;
    jpeg_create_compress(&s->cinfo);
    s->created = true;
    jpeg_mem_dest(&s->cinfo, &s->buffer, &s->size);
    s->cinfo.image_width = JDIMENSION(img->width());
    s->cinfo.image_height = JDIMENSION(img->height());
    s->cinfo.input_components = 4;
    s->cinfo.in_color_space = kRgb32;
    jpeg_set_defaults(&s->cinfo); // YCbCr, colour sampled 2 x 2 (4:2:0)
    jpeg_set_quality(&s->cinfo, quality, TRUE);
    s->cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&s->cinfo, TRUE);
    while (s->cinfo.next_scanline < s->cinfo.image_height) {
        auto line = const_cast<JSAMPROW>(img->constScanLine(int(s->cinfo.next_scanline)));
        jpeg_write_scanlines(&s->cinfo, &line, 1);
    }
    jpeg_finish_compress(&s->cinfo);
    return true;
}

struct ImageSink : RowSink {
    QImage out;
    void begin(int width, int height) override { out = QImage(width, height, QImage::Format_RGB32); }
    void row(int y, const uchar* rgb32) override {
        if (!out.isNull())
            std::memcpy(out.scanLine(y), rgb32, size_t(out.width()) * 4);
    }
};

// Encodes the rows as they come: the scaled picture is never held whole.
struct EncoderSink : RowSink {
    jpeg_compress_struct cinfo{};
    bool created = false;
    int quality = 90;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ErrorManager* err = nullptr;
    void useErrors(ErrorManager& e) override { err = &e; }
    void begin(int width, int height) override {
        cinfo.err = &err->pub;
        jpeg_create_compress(&cinfo);
        created = true;
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = JDIMENSION(width);
        cinfo.image_height = JDIMENSION(height);
        cinfo.input_components = 4;
        cinfo.in_color_space = kRgb32;
        jpeg_set_defaults(&cinfo); // YCbCr, colour sampled 2 x 2 (4:2:0)
        jpeg_set_quality(&cinfo, quality, TRUE);
        // The standard Huffman tables: fitted ones would hold every coefficient of the picture
        // until its end (3 bytes a pixel) for a few percent of size.
        cinfo.optimize_coding = FALSE;
        jpeg_start_compress(&cinfo, TRUE);
    }
    void row(int, const uchar* rgb32) override {
        auto line = const_cast<JSAMPROW>(rgb32);
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    ~EncoderSink() override {
        if (created)
            jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

bool finishEncode(EncoderSink* sink, ErrorManager* err) {
    if (!sink->created)
        return false;
    if (setjmp(err->jump))
        return false;
    jpeg_finish_compress(&sink->cinfo);
    return true;
}

} // namespace

bool looksLikeJpeg(const QByteArray& data) {
    return data.size() > 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

Header readHeader(const QByteArray& data) {
    Header h;
    if (!looksLikeJpeg(data))
        return h;
    auto s = std::make_unique<HeaderState>();
    if (!runHeader(s.get(), &data, &h))
        h = Header{};
    if (s->created)
        jpeg_destroy_decompress(&s->cinfo);
    return h;
}

QImage decodeScaled(const QByteArray& data, QSize target) {
    if (!looksLikeJpeg(data) || target.width() <= 0 || target.height() <= 0)
        return {};
    auto sink = std::make_unique<ImageSink>();
    auto s = std::make_unique<DecodeState>();
    s->sink = sink.get();
    const bool ok = runDecode(s.get(), &data, target, {});
    if (s->created)
        jpeg_destroy_decompress(&s->cinfo);
    return ok ? sink->out : QImage();
}

QByteArray transcodeScaled(const QByteArray& data, QSize target, int quality, QRect part) {
    if (!looksLikeJpeg(data) || target.width() <= 0 || target.height() <= 0)
        return {};
    auto sink = std::make_unique<EncoderSink>();
    sink->quality = quality;
    auto s = std::make_unique<DecodeState>();
    s->sink = sink.get();
    const bool ok = runDecode(s.get(), &data, target, part) && finishEncode(sink.get(), &s->err);
    if (s->created)
        jpeg_destroy_decompress(&s->cinfo);
    return ok && sink->buffer ? QByteArray(reinterpret_cast<const char*>(sink->buffer), qsizetype(sink->size))
                              : QByteArray();
}

QByteArray encode(const QImage& image, int quality) {
    if (image.isNull())
        return {};
    const QImage img =
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    auto s = std::make_unique<EncodeState>();
    const bool ok = runEncode(s.get(), &img, quality);
    if (s->created)
        jpeg_destroy_compress(&s->cinfo);
    QByteArray bytes;
    if (ok && s->buffer)
        bytes = QByteArray(reinterpret_cast<const char*>(s->buffer), qsizetype(s->size));
    std::free(s->buffer);
    return bytes;
}

} // namespace calendra::report::jpeg
