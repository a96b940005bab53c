#pragma once
// Pagerend's window: the viewer control filling it, and "Print" and "Fortsæt" on top of its
// upper left corner. The keyboard stays with the viewer; the window's own keys (Form1Keys.cpp)
// are those the viewer leaves to it. A file dropped on the window opens in it.
#include <QPushButton>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "Pagerend.h"

class QPrinter;

class TForm1 : public QWidget {
  public:
    explicit TForm1(std::vector<std::string> arguments);

    TPagerender* Pagerender1;
    QPushButton* Button1;
    QPushButton* Button2;
    // Asks which printer, pages and copies Ctrl+P prints; false prints nothing. The system's
    // print dialog unless replaced.
    std::function<bool(QPrinter& printer)> PrintSetup;

    void FormCreate();
    void FormShow();
    void Button1Click();
    void Button2Click();
    // Opens the file a drop named.
    void FormDragDrop(const QUrl& url);
    // Argument 2 is exactly "P": print everything and end.
    bool PrintAndEnd() const;

  protected:
    void showEvent(QShowEvent* event) override;
    // A close asked for while the viewer prints waits until the job has ended.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    using Command = void (TForm1::*)();
    // The window's command for a key, or null.
    static Command CommandOf(const QKeyEvent& key);
    void PageDown();
    void PageUp();
    void ZoomIn();
    void ZoomOut();
    void ZoomReset();
    void ReloadFile();
    void OpenFile();
    void PrintChosen();
    void FormEscape();

    void PressOnViewer(int key);
    void SetFontSize(int size);
    // Every page on the current printer, the job named after the document.
    void PrintAll();
    void ShowTitle();

    std::vector<std::string> FArguments;
    bool FShown = false;
    bool FCloseWaiting = false;
};
