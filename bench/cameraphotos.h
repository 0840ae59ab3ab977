#pragma once
// Camera-like test photos for the benches: a plasma fractal (octaves of smooth value noise, as
// light and shade fall in a scene) with fine per-pixel grain (sensor noise and texture), saved
// as JPEG at quality 90. Such a file decodes about as slowly as a camera's photo of the same
// size; flat fills decode many times faster and would flatter every decode-bound figure.
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSize>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace camerabench {

// One photo of `size` from `seed`: every seed gives another picture.
inline QImage cameraPhoto(QSize size, quint32 seed) {
    // The fractal at a quarter of the size (octaves of random grids, each twice as fine and half
    // as strong as the last), enlarged smoothly: the smooth fields of light of a scene.
    const QSize low((size.width() + 3) / 4, (size.height() + 3) / 4);
    QImage field(low, QImage::Format_RGB32);
    QRandomGenerator rng(seed * 2654435761u + 1);
    std::vector<float> acc(size_t(low.width()) * low.height() * 3, 0.f);
    float amp = 1.f, total = 0.f;
    for (int cells = 2; cells <= std::max(low.width(), low.height()) / 2; cells *= 2, amp *= 0.55f) {
        const int gw = cells + 2, gh = cells * low.height() / std::max(1, low.width()) + 3;
        std::vector<float> grid(size_t(gw) * gh * 3);
        for (float& g : grid)
            g = float(rng.generateDouble());
        const float sx = float(cells) / low.width();
        for (int y = 0; y < low.height(); ++y) {
            const float gy = y * sx;
            const int y0 = std::min(int(gy), gh - 2);
            const float fy = gy - y0;
            for (int x = 0; x < low.width(); ++x) {
                const float gx = x * sx;
                const int x0 = std::min(int(gx), gw - 2);
                const float fx = gx - x0;
                for (int c = 0; c < 3; ++c) {
                    const auto at = [&](int xx, int yy) { return grid[(size_t(yy) * gw + xx) * 3 + c]; };
                    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
                    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
                    acc[(size_t(y) * low.width() + x) * 3 + c] += amp * (top + (bottom - top) * fy);
                }
            }
        }
        total += amp;
    }
    for (int y = 0; y < low.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(field.scanLine(y));
        for (int x = 0; x < low.width(); ++x) {
            const float* v = &acc[(size_t(y) * low.width() + x) * 3];
            line[x] = qRgb(int(255 * v[0] / total), int(255 * v[1] / total), int(255 * v[2] / total));
        }
    }
    QImage img = field.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Grain: a few levels of noise on every pixel, as a sensor leaves.
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const quint32 r = rng.generate();
            const auto grain = [&](int v, int shift) {
                return std::clamp(v + int((r >> shift) & 31) - 16, 0, 255);
            };
            line[x] = qRgb(grain(qRed(line[x]), 0), grain(qGreen(line[x]), 5), grain(qBlue(line[x]), 10));
        }
    }
    return img;
}

// Writes the photos (paths, each of `size`, seeds `firstSeed` on) side by side on up to
// `threads` threads; false when one cannot be written.
inline bool writeCameraPhotos(const QStringList& paths, QSize size, quint32 firstSeed = 1, int threads = 6) {
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> ts;
    for (int t = 0; t < std::max(1, threads); ++t)
        ts.emplace_back([&] {
            for (int i = next++; i < paths.size(); i = next++) {
                QImageWriter w(paths[i], "jpeg");
                w.setQuality(90);
                if (!w.write(cameraPhoto(size, firstSeed + quint32(i))))
                    ok = false;
            }
        });
    for (auto& t : ts)
        t.join();
    return ok;
}

} // namespace camerabench
