#pragma once
#include <QButtonGroup>
#include <QWidget>

class QGroupBox;
class QRadioButton;

namespace calendra::wall {

// The back-cover page: the template options, their "GO" buttons, pictures and instruction.
// Its controls are made when it first shows or is first used (build()).
class WallBackPage : public QWidget {
    Q_OBJECT
  public:
    explicit WallBackPage(QWidget* parent = nullptr);

    void build();

    // Template display: the option of `letter` chosen, its button, picture and instruction
    // shown and all others hidden; blank counts as "A"; an unknown letter changes nothing.
    void showTemplate(const QString& letter);
    QRadioButton* option(const QString& letter) const;

  signals:
    void optionClicked(const QString& letter);
    void goClicked(const QString& letter);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    bool built_ = false;
    QButtonGroup group_;
    QGroupBox* options_ = nullptr;
};

} // namespace calendra::wall
