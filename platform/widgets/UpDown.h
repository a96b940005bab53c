#pragma once
// An up-down bound to an edit: its position lives in the edit's text. Setting the position
// rewrites that text, which raises the edit's change handler as any other change of it does.
// It is a tab stop of its own: focused, it shows a frame and Up and Down step it.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform {

class TUpDown : public QWidget {
    Q_OBJECT
  public:
    explicit TUpDown(QWidget* parent);
    void SetAssociate(QLineEdit* edit);
    QLineEdit* Associate() const { return FAssociate; }
    void SetRange(int minimum, int maximum);
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    // Limited to the range; never wraps.
    void SetPosition(int position);
    int Position() const { return FPosition; }
    // What a press of an arrow does: one step from the number the edit shows.
    void Step(int delta);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The step of an arrow key, 0 for any other key.
    static int KeyStep(int key);
    void PlaceButtons();
    QLineEdit* FAssociate = nullptr;
    QToolButton* FUp;
    QToolButton* FDown;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
};

}  // namespace platform
