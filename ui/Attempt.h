#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

class QWidget;

namespace corvane::ui {

// The hourglass for the length of a routine; nested guards stack.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// An operation the officer asked for and the program refuses, with the
// French reason ("Impossible de supprimer cette recette.\rElle figure sur un
// bordereau de remise."). attempt() shows it as a warning.
class Refused : public std::runtime_error {
public:
    explicit Refused(const QString &message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Runs `work` and turns what an officer must be told into a message: a
// Refused as a warning, a store failure (data::StoreError) as an error, a
// rule of a window that stopped quietly (data::Aborted) as nothing. True when
// the work ran to its end. A programming mistake (std::logic_error) is not
// caught: it must fail a test, not be shown as if the officer had erred.
bool attempt(QWidget *parent, const std::function<void()> &work);

} // namespace corvane::ui
