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
//
// The page's controls are made when the page first shows or when a caller first asks for one
// of them (theme(), layoutFrame(), layout(), slot(), photoSlots(), build()); until then the
// page keeps what they would show (layout page, slot pictures, theme and caption texts) and
// hands it to them when they are made, so an unbuilt page behaves as a built one.
class PhotoPage : public QWidget {
    Q_OBJECT
  public:
    PhotoPage(const PageConfig& config, PhotoSlotOwner& owner, QWidget* parent = nullptr);

    const PageConfig& config() const { return config_; }
    int page() const { return config_.page; }

    // Makes the page's controls (once); `built` is sent when they exist.
    void build();
    bool isBuilt() const { return built_; }

    ThemeBlock& theme() {
        build();
        return theme_;
    }
    QStackedWidget* layoutFrame() const {
        self()->build();
        return frame_;
    }
    int layoutPage() const { return layout_; } // 1-based
    // Shows layout page `n`; when it changes (or `force`), its slots load as its source says.
    void showLayout(int n, bool force = false);
    void setLayoutPage(int n) { showLayout(n); }
    QWidget* layout(int n) const { return layoutFrame()->widget(n - 1); }
    PhotoSlot* slot(int layoutPage, int number) const;
    QVector<PhotoSlot*> photoSlots() const {
        self()->build();
        return slots_;
    }
    // Every slot shows its photo property.
    void showProperties();
    // The theme and caption boxes show these texts.
    void setBoxTexts(const QString& theme, const QString& caption);
    // The pictures the slots of layout page `layout` (0: the current one) show, those not
    // hidden, with their slot sizes: what decoding ahead needs.
    QVector<SlotPicture> shownPictures(int layout = 0) const;

    // The same for a page not made yet at all, from its configuration and its photos by number.
    static QVector<SlotPicture> shownPictures(const PageConfig& config, int layout,
                                              const std::function<QString(int number)>& photo);

  signals:
    void built(PhotoPage* page);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    // A slot as planned from the configuration: made when the page is built.
    struct SlotPlan {
        int layout = 1;
        int number = 1;
        QRect place;    // within the layout frame
        QRect geometry; // the slot: its place inside the photo border (PageLook::slotFrame)
        PhotoSlot::Options options;
        QString path;
    };
    static QVector<SlotPlan> planOf(const PageConfig& config);
    PhotoPage* self() const { return const_cast<PhotoPage*>(this); }
    void loadLayout(int n);
    void setSlotPicture(int index, const QString& path);

    PageConfig config_;
    PhotoSlotOwner& owner_;
    ThemeBlock theme_;
    QStackedWidget* frame_ = nullptr;
    QVector<PhotoSlot*> slots_; // parallel to plan_ once built
    QVector<SlotPlan> plan_;
    int layout_ = 0;
    QString themeText_, captionText_;
    bool built_ = false;
};

} // namespace calendra::designer
