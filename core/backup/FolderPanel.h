#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace corvane::core {

// What the backup and the restore windows share between their tool bar and
// status line: the title of the folder, the folder shown in a field the
// officer cannot type in (a click, Enter or the button beside it opens the
// chooser), and the window's own lines below.
class FolderPanel : public QWidget {
    Q_OBJECT
public:
    FolderPanel(const QString &title, QWidget *parent = nullptr);

    QLineEdit *field() const { return field_; }
    QToolButton *chooseButton() const { return choose_; }
    QVBoxLayout *lines() const { return lines_; }
    void setFolder(const QString &folder);

    // Called when the officer asks for the chooser.
    std::function<void()> onChoose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *field_;
    QToolButton *choose_;
    QVBoxLayout *lines_;
};

} // namespace corvane::core
