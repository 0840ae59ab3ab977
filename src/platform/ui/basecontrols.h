#pragma once
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace calendra::ui {

// The shared colour that the focused base text or edit box had before it showed the focus colour.
QColor& txbackcolor();
inline const QColor kFocusColor{0, 255, 255};

// Base controls. All draw with their own background colour (setBackColor), not the style's.
class stext : public QLineEdit {
    Q_OBJECT
  public:
    explicit stext(QWidget* parent = nullptr);
    QColor backColor() const;
    void setBackColor(const QColor& c);

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class sedit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit sedit(QWidget* parent = nullptr);
    QColor backColor() const;
    void setBackColor(const QColor& c);

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class sspin : public QSpinBox {
    Q_OBJECT
  public:
    explicit sspin(QWidget* parent = nullptr);
};

class slabel : public QLabel {
    Q_OBJECT
  public:
    explicit slabel(QWidget* parent = nullptr);
    explicit slabel(const QString& text, QWidget* parent = nullptr);
};

class scommand : public QPushButton {
    Q_OBJECT
  public:
    explicit scommand(QWidget* parent = nullptr);
    explicit scommand(const QString& text, QWidget* parent = nullptr);
};

} // namespace calendra::ui
