#pragma once

#include <QDialog>

class QTextBrowser;

namespace corvane::app {

// The program's help: French pages, one per context number, shown beside
// the windows (not modal), with the table of contents always one click away.
// Escape closes the help alone.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
    // Shows the page of `context` (the contents when it has none) for the
    // window `from`. Above a modal window the help belongs to that window:
    // a window of its own would receive no click, no key and no scroll
    // while the modal window is open.
    void showContext(int context, QWidget *from = nullptr);
    QString currentSource() const;
    static bool hasPage(int context);

private:
    QTextBrowser *browser_;
};

} // namespace corvane::app
