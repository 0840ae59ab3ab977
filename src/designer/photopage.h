#pragma once
#include "designer/pageconfig.h"
#include "designer/photoslot.h"
#include "designer/themeblock.h"
#include <QStackedWidget>
#include <QWidget>

namespace calendra::designer {

// One photo page of a designer, built from its PageConfig: the header with its title, theme
// box, "Edit" and caption box, the theme's border controls, the kind's own decoration and the
// tab-less frame `Pageframe1` of layout pages holding the photo slots.
class PhotoPage : public QWidget {
    Q_OBJECT
  public:
    PhotoPage(const PageConfig& config, PhotoSlotOwner& owner, QWidget* parent = nullptr);

    const PageConfig& config() const { return config_; }
    int page() const { return config_.page; }

    ThemeBlock& theme() { return theme_; }
    QStackedWidget* layoutFrame() const { return frame_; }
    int layoutPage() const { return frame_->currentIndex() + 1; } // 1-based
    // Shows layout page `n`; when it changes (or `force`), its slots load as its source says.
    void showLayout(int n, bool force = false);
    void setLayoutPage(int n) { showLayout(n); }
    QWidget* layout(int n) const { return frame_->widget(n - 1); }
    PhotoSlot* slot(int layoutPage, int number) const;
    QVector<PhotoSlot*> photoSlots() const { return slots_; }
    // Every slot shows its photo property.
    void showProperties();

  private:
    void loadLayout(int n);

    PageConfig config_;
    PhotoSlotOwner& owner_;
    ThemeBlock theme_;
    QStackedWidget* frame_ = nullptr;
    QVector<PhotoSlot*> slots_;
};

} // namespace calendra::designer
