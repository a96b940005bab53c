#pragma once
// Pagerend's window: the viewer control filling it, and "Print" and "Fortsæt" on top of its
// upper left corner.
#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

#include "Pagerend.h"

class TForm1 : public QWidget {
  public:
    explicit TForm1(std::vector<std::string> arguments);

    TPagerender* Pagerender1;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormCreate();
    void FormShow();
    void Button1Click();
    void Button2Click();
    // Argument 2 is exactly "P": print everything and end.
    bool PrintAndEnd() const;

  protected:
    void showEvent(QShowEvent* event) override;
    // A close asked for while the viewer prints waits until the job has ended.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::vector<std::string> FArguments;
    bool FShown = false;
    bool FCloseWaiting = false;
};
