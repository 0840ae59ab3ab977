#pragma once
#include "designer/photoslot.h"
#include "designer/themeblock.h"
#include "wall/wallconfig.h"
#include <QStackedWidget>
#include <QWidget>

namespace calendra::wall {

// One photo page of the wall designer (the cover or a month): the header with its title,
// theme box, "Edit" and caption box, the theme's border controls, the binder strip and the
// tab-less frame `Pageframe1` of layout pages holding the photo slots.
class WallPhotoPage : public QWidget {
    Q_OBJECT
  public:
    WallPhotoPage(const WallPageConfig& config, designer::PhotoSlotOwner& owner, QWidget* parent = nullptr);

    const WallPageConfig& config() const { return config_; }
    int page() const { return config_.page; }
    bool isCover() const { return config_.page == kCover; }

    designer::ThemeBlock& theme() { return theme_; }
    QStackedWidget* layoutFrame() const { return frame_; }
    int layoutPage() const { return frame_->currentIndex() + 1; } // 1-based
    void setLayoutPage(int n) { frame_->setCurrentIndex(n - 1); }
    QWidget* layout(int n) const { return frame_->widget(n - 1); }
    designer::PhotoSlot* slot(int layoutPage, int number) const;
    QVector<designer::PhotoSlot*> photoSlots() const { return slots_; }
    QPushButton* useCoverThemeButton() const { return useCover_; } // cover only

  private:
    WallPageConfig config_;
    designer::ThemeBlock theme_;
    QStackedWidget* frame_ = nullptr;
    QVector<designer::PhotoSlot*> slots_;
    QPushButton* useCover_ = nullptr;
};

} // namespace calendra::wall
