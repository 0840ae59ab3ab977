#include "platform/report/jpegcodec.h"
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
extern "C" {
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
}

namespace calendra::report::jpeg {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to the
// setjmp of the call under way. Every object that outlives the jump lives in a state struct on the
// heap, never as a local of the function that called setjmp.
struct ErrorManager {
    jpeg_error_mgr pub{};
    std::jmp_buf jump{};
    bool endedEarly = false; // the data ended before the picture did (libjpeg made up the rest)
};

[[noreturn]] void onError(j_common_ptr c) {
    std::longjmp(reinterpret_cast<ErrorManager*>(c->err)->jump, 1);
}
void noMessage(j_common_ptr) {}
// Warnings are not shown; the one that says the data ran out is kept, as the picture is not whole.
void onMessage(j_common_ptr c, int level) {
    if (level < 0) {
        ++c->err->num_warnings;
        if (c->err->msg_code == JWRN_JPEG_EOF)
            reinterpret_cast<ErrorManager*>(c->err)->endedEarly = true;
    }
}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32 = JCS_EXT_BGRX; // QImage::Format_RGB32 in memory
#else
constexpr J_COLOR_SPACE kRgb32 = JCS_EXT_XRGB;
#endif

void useErrors(jpeg_common_struct* c, ErrorManager& err) {
    c->err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = noMessage;
    err.pub.emit_message = onMessage;
}

// Weights of an area average from `in` samples to `out` (in >= out): each output sample takes
// the input samples it overlaps, each by the share of it that it covers, in 256ths (their sum
// exactly 256). Only the `n` output samples from `from` on are kept, their input counted from
// `offset`.
struct Spans {
    std::vector<int> first, count;
    std::vector<uint16_t> weight;
    int most = 0; // the largest count
    // When no span is longer than four samples: each output sample's first four weights, each
    // repeated over the four bytes of a pixel, zero past its span (16 a sample), for blendAcross.
    std::vector<uint16_t> lanes;
    void build(int in, int out, int from, int n, int offset) {
        first.assign(n, 0);
        count.assign(n, 0);
        weight.clear();
        most = 0;
        const double step = double(in) / out;
        std::vector<double> w;
        for (int k = 0; k < n; ++k) {
            const int o = from + k;
            const double a = o * step, b = std::min<double>(in, (o + 1) * step);
            const int i0 = std::min(in - 1, int(std::floor(a)));
            const int i1 = std::clamp(int(std::ceil(b)) - 1, i0, in - 1);
            first[k] = i0 - offset;
            count[k] = i1 - i0 + 1;
            most = std::max(most, count[k]);
            w.clear();
            double sum = 0;
            for (int i = i0; i <= i1; ++i) {
                w.push_back(std::max(0.0, std::min<double>(b, i + 1) - std::max<double>(a, i)));
                sum += w.back();
            }
            const size_t at = weight.size();
            int given = 0;
            size_t largest = at;
            for (double v : w) {
                const int q = sum > 0 ? int(std::lround(v / sum * 256)) : (weight.size() == at ? 256 : 0);
                if (weight.size() == at || q > weight[largest])
                    largest = weight.size();
                weight.push_back(uint16_t(q));
                given += q;
            }
            weight[largest] = uint16_t(weight[largest] + 256 - given); // the rounding goes to the largest
        }
        lanes.clear();
        if (most <= 4) {
            lanes.assign(size_t(n) * 16, 0);
            const uint16_t* wk = weight.data();
            for (int k = 0; k < n; ++k) {
                for (int t = 0; t < count[k]; ++t)
                    std::fill_n(lanes.begin() + k * 16 + t * 4, 4, wk[t]);
                wk += count[k];
            }
        }
    }
};

// Bytes kept free after a row buffer that blendAcross reads: it loads four pixels from a span's
// first, whatever the span's length (the pixels past it weigh nothing).
constexpr size_t kAcrossSlack = 16;

// The rows blended byte by byte, weights in 256ths summing to 256.
void blendRows(const uchar* const* rows, const uint16_t* w, int n, uchar* out, size_t bytes) {
    size_t i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    for (; i + 16 <= bytes; i += 16) {
        __m128i lo = half, hi = half;
        for (int r = 0; r < n; ++r) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[r] + i));
            const __m128i wr = _mm_set1_epi16(short(w[r]));
            lo = _mm_add_epi16(lo, _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), wr));
            hi = _mm_add_epi16(hi, _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), wr));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
    }
#endif
    for (; i < bytes; ++i) {
        unsigned sum = 128;
        for (int r = 0; r < n; ++r)
            sum += unsigned(w[r]) * rows[r][i];
        out[i] = uchar(sum >> 8);
    }
}

// One row averaged across: each output pixel from its span of input pixels (4 bytes each). The
// row is followed by kAcrossSlack bytes it may read.
void blendAcross(const uchar* in, const Spans& spans, uchar* out) {
    const uint16_t* w = spans.weight.data();
    const int n = int(spans.first.size());
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    if (!spans.lanes.empty()) {
        // Spans of up to four pixels, without a loop over them: the same sums in the same 16-bit
        // arithmetic, the pixels past a span taken with weight zero.
        const uint16_t* lw = spans.lanes.data();
        const bool two = spans.most <= 2;
        for (int x = 0; x < n; ++x, out += 4, lw += 16) {
            const uchar* p = in + size_t(spans.first[x]) * 4;
            __m128i sum;
            if (two) {
                const __m128i v =
                    _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
                sum = _mm_mullo_epi16(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lw)));
            } else {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                sum =
                    _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero),
                                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(lw))),
                                  _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero),
                                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(lw + 8))));
            }
            sum = _mm_add_epi16(_mm_add_epi16(sum, _mm_srli_si128(sum, 8)), half);
            const int v = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(sum, 8), zero));
            std::memcpy(out, &v, 4);
        }
        return;
    }
    for (int x = 0; x < n; ++x, out += 4) {
        const uchar* p = in + size_t(spans.first[x]) * 4;
        __m128i acc = half;
        for (int k = 0; k < spans.count[x]; ++k, p += 4) {
            int px;
            std::memcpy(&px, p, 4);
            acc = _mm_add_epi16(acc, _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(px), zero),
                                                     _mm_set1_epi16(short(*w++))));
        }
        const int v = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(acc, 8), zero));
        std::memcpy(out, &v, 4);
    }
#else
    for (int x = 0; x < n; ++x, out += 4) {
        const uchar* p = in + size_t(spans.first[x]) * 4;
        unsigned sum[4] = {128, 128, 128, 128};
        for (int k = 0; k < spans.count[x]; ++k, p += 4, ++w)
            for (int c = 0; c < 4; ++c)
                sum[c] += unsigned(*w) * p[c];
        for (int c = 0; c < 4; ++c)
            out[c] = uchar(sum[c] >> 8);
    }
#endif
}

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
    std::vector<uchar> line; // one output row (RGB32)
    std::vector<uchar> row;  // one decoded row (RGB32), or the last few of them for a scaled decode
    std::vector<uchar> down; // the decoded rows of an output row blended
    Spans across, down_;     // the weights across and down
};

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
    // Each output row blends the decoded rows it covers (kept in a ring of as many as one needs),
    // then averages across.
    const int pw = part.width(), ph = part.height();
    s->across.build(iw, tw, part.left(), pw, x0);
    s->down_.build(ih, th, part.top(), ph, 0);
    const size_t rowBytes = size_t(cropW) * 4;
    const int ring = std::max(1, s->down_.most);
    s->row.resize(rowBytes * size_t(ring) + kAcrossSlack);
    s->down.resize(rowBytes + kAcrossSlack);
    std::vector<const uchar*> rows(static_cast<size_t>(ring));
    const uint16_t* wDown = s->down_.weight.data();
    for (int k = 0; k < ph; ++k) {
        const int first = s->down_.first[k], n = s->down_.count[k];
        while (int(s->cinfo.output_scanline) < std::min(ih, first + n)) {
            JSAMPROW line = s->row.data() + rowBytes * size_t(int(s->cinfo.output_scanline) % ring);
            jpeg_read_scanlines(&s->cinfo, &line, 1);
        }
        for (int r = 0; r < n; ++r)
            rows[size_t(r)] = s->row.data() + rowBytes * size_t((first + r) % ring);
        const uchar* blended = rows[0];
        if (n > 1 || wDown[0] != 256) {
            blendRows(rows.data(), wDown, n, s->down.data(), rowBytes);
            blended = s->down.data();
        }
        wDown += n;
        blendAcross(blended, s->across, s->line.data());
        s->sink->row(k, s->line.data());
    }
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
    // The output, written in place: room for half a byte a pixel, more than a photo takes at
    // quality 90, so that it is neither copied as it grows nor copied out at the end (pages
    // never written are never touched). libjpeg takes a buffer of its own should it fill up.
    QByteArray out;
    unsigned char* given = nullptr; // out's bytes, as given to libjpeg
    ErrorManager* err = nullptr;
    void useErrors(ErrorManager& e) override { err = &e; }
    void begin(int width, int height) override {
        cinfo.err = &err->pub;
        jpeg_create_compress(&cinfo);
        created = true;
        out = QByteArray(qsizetype(qint64(width) * height / 2 + 65536), Qt::Uninitialized);
        given = buffer = reinterpret_cast<unsigned char*>(out.data());
        size = (unsigned long)out.size();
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
    // The finished bytes (after finishEncode).
    QByteArray take() {
        if (!buffer)
            return {};
        if (buffer != given)
            return QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
        out.truncate(qsizetype(size));
        return std::move(out);
    }
    ~EncoderSink() override {
        if (created)
            jpeg_destroy_compress(&cinfo);
        if (buffer != given)
            std::free(buffer); // libjpeg's own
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

bool endsWithEndMarker(const QByteArray& data) {
    qsizetype end = data.size();
    while (end > 0 && data[end - 1] == '\0') // some writers pad the file after the marker
        --end;
    return end >= 4 && uchar(data[end - 2]) == 0xFF && uchar(data[end - 1]) == 0xD9;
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

QImage decodeScaled(const QByteArray& data, QSize target, bool* endedEarly) {
    if (endedEarly)
        *endedEarly = false;
    if (!looksLikeJpeg(data) || target.width() <= 0 || target.height() <= 0)
        return {};
    auto sink = std::make_unique<ImageSink>();
    auto s = std::make_unique<DecodeState>();
    s->sink = sink.get();
    const bool ok = runDecode(s.get(), &data, target, {});
    if (s->created)
        jpeg_destroy_decompress(&s->cinfo);
    if (endedEarly)
        *endedEarly = s->err.endedEarly;
    return ok && !s->err.endedEarly ? sink->out : QImage();
}

QByteArray transcodeScaled(const QByteArray& data, QSize target, int quality, QRect part, bool* endedEarly) {
    if (endedEarly)
        *endedEarly = false;
    if (!looksLikeJpeg(data) || target.width() <= 0 || target.height() <= 0)
        return {};
    auto sink = std::make_unique<EncoderSink>();
    sink->quality = quality;
    auto s = std::make_unique<DecodeState>();
    s->sink = sink.get();
    // Finished even when the data ended early (every row was given): the encoder's buffer is only
    // its own again once it is.
    const bool ok =
        runDecode(s.get(), &data, target, part) && finishEncode(sink.get(), &s->err) && !s->err.endedEarly;
    if (s->created)
        jpeg_destroy_decompress(&s->cinfo);
    if (endedEarly)
        *endedEarly = s->err.endedEarly;
    return ok ? sink->take() : QByteArray();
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
