#pragma once

#include <QUrl>

#include <functional>
#include <vector>

namespace corvane::ui {

// The desktop's default programs: a document opened in the program that
// edits it, a "mailto:" link in the mail program, a web page in the browser.
// Goes through here so that tests record what would be opened instead of
// starting a program.
class Desktop {
public:
    // False when the desktop has no program for it.
    static bool open(const QUrl &url);
    static bool openFile(const QString &path) { return open(QUrl::fromLocalFile(path)); }

    using Handler = std::function<bool(const QUrl &)>;
    static void setHandler(Handler handler); // empty: the desktop's own
};

// Test seam: while alive, what would be opened is recorded, answered as
// opened unless `succeed` says otherwise.
class RecordedDesktop {
public:
    RecordedDesktop();
    ~RecordedDesktop();
    RecordedDesktop(const RecordedDesktop &) = delete;
    RecordedDesktop &operator=(const RecordedDesktop &) = delete;

    const std::vector<QUrl> &opened() const { return opened_; }
    bool succeed = true;

private:
    std::vector<QUrl> opened_;
};

} // namespace corvane::ui
