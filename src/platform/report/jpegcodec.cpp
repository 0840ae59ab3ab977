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
// the input samples it overlaps, each by the share of it that it covers.
struct Spans {
    std::vector<int> first, count;
    std::vector<float> weight;
    void build(int in, int out) {
        first.assign(out, 0);
        count.assign(out, 0);
        weight.clear();
        const double step = double(in) / out;
        for (int o = 0; o < out; ++o) {
            const double a = o * step, b = std::min<double>(in, (o + 1) * step);
            const int i0 = int(std::floor(a));
            const int i1 = std::min(in - 1, int(std::ceil(b)) - 1);
            first[o] = i0;
            double sum = 0;
            const size_t at = weight.size();
            for (int i = i0; i <= i1; ++i) {
                const double w = std::min<double>(b, i + 1) - std::max<double>(a, i);
                weight.push_back(float(std::max(0.0, w)));
                sum += std::max(0.0, w);
            }
            count[o] = i1 - i0 + 1;
            for (size_t k = at; k < weight.size(); ++k)
                weight[k] = float(weight[k] / (sum > 0 ? sum : 1));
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

struct DecodeState {
    jpeg_decompress_struct cinfo{};
    ErrorManager err;
    bool created = false;
    RowSink* sink = nullptr;
    std::vector<uchar> line;   // one output row (RGB32)
    std::vector<uchar> row;    // one decoded row (RGB32)
    std::vector<float> across; // the row averaged across to the target width (3 per pixel)
    std::vector<float> acc;    // the output row being gathered
    Spans spans;
};

void emitRow(DecodeState* s, int y, double weight) {
    auto* line = reinterpret_cast<QRgb*>(s->line.data());
    const float f = float(weight > 0 ? 1.0 / weight : 0.0);
    const float* a = s->acc.data();
    const int w = int(s->acc.size() / 3);
    for (int x = 0; x < w; ++x, a += 3) {
        const auto c = [f](float v) { return std::clamp(int(v * f + 0.5f), 0, 255); };
        line[x] = qRgb(c(a[0]), c(a[1]), c(a[2]));
    }
    s->sink->row(y, s->line.data());
}

// Runs the decode, the rows going to the sink; every libjpeg call of the sink's own jumps back
// here too on an error, through the shared error manager.
bool runDecode(DecodeState* s, const QByteArray* data, QSize target) {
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
    s->sink->begin(tw, th);
    s->row.resize(size_t(iw) * 4);
    s->line.resize(size_t(tw) * 4);
    if (iw == tw && ih == th) { // the DCT scale gave the target exactly
        while (int(s->cinfo.output_scanline) < ih) {
            const int y = int(s->cinfo.output_scanline);
            JSAMPROW line = s->row.data();
            jpeg_read_scanlines(&s->cinfo, &line, 1);
            s->sink->row(y, s->row.data());
        }
        jpeg_finish_decompress(&s->cinfo);
        return true;
    }
    s->across.assign(size_t(tw) * 3, 0.f);
    s->acc.assign(size_t(tw) * 3, 0.f);
    s->spans.build(iw, tw);
    const double step = double(ih) / th;
    int y = 0;
    double gathered = 0, rowEnd = step;
    while (int(s->cinfo.output_scanline) < ih && y < th) {
        const int j = int(s->cinfo.output_scanline);
        JSAMPROW line = s->row.data();
        jpeg_read_scanlines(&s->cinfo, &line, 1);
        const float* wgt = s->spans.weight.data();
        for (int x = 0; x < tw; ++x) {
            float r = 0, g = 0, b = 0;
            const uchar* p = s->row.data() + size_t(s->spans.first[x]) * 4;
            for (int k = 0; k < s->spans.count[x]; ++k, p += 4, ++wgt) {
                const QRgb px = *reinterpret_cast<const QRgb*>(p);
                r += *wgt * float(qRed(px));
                g += *wgt * float(qGreen(px));
                b += *wgt * float(qBlue(px));
            }
            s->across[size_t(x) * 3] = r;
            s->across[size_t(x) * 3 + 1] = g;
            s->across[size_t(x) * 3 + 2] = b;
        }
        double pos = j;
        while (pos < j + 1 && y < th) {
            const double end = std::min<double>(j + 1, rowEnd);
            const float share = float(end - pos);
            if (share > 0) {
                for (size_t k = 0; k < s->acc.size(); ++k)
                    s->acc[k] += share * s->across[k];
                gathered += share;
            }
            pos = end;
            if (pos >= rowEnd - 1e-9) {
                emitRow(s, y, gathered);
                ++y;
                rowEnd = (y + 1) * step;
                gathered = 0;
                std::fill(s->acc.begin(), s->acc.end(), 0.f);
            }
        }
    }
    if (y < th && gathered > 0)
        emitRow(s, y++, gathered);
    for (; y < th; ++y) // rounding left a last row unfilled: repeat the one above
        s->sink->row(y, s->line.data());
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
        cinfo.optimize_coding = TRUE;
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
    const bool ok = runDecode(s.get(), &data, target);
    if (s->created)
        jpeg_destroy_decompress(&s->cinfo);
    return ok ? sink->out : QImage();
}

QByteArray transcodeScaled(const QByteArray& data, QSize target, int quality) {
    if (!looksLikeJpeg(data) || target.width() <= 0 || target.height() <= 0)
        return {};
    auto sink = std::make_unique<EncoderSink>();
    sink->quality = quality;
    auto s = std::make_unique<DecodeState>();
    s->sink = sink.get();
    const bool ok = runDecode(s.get(), &data, target) && finishEncode(sink.get(), &s->err);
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
