#pragma once

#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"

namespace corvane::letters {

// The record window of a correspondent (TEditAdresse): his name, address with
// the postal-code finder, telephones each with its erase button, e-mail with
// a button that writes to him, and a comment.
class TEditAdresse : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditAdresse(data::ModuleData &md, QWidget *parent = nullptr);
    // Shows the correspondent of that name (exact), or a new one when there is none.
    void Affiche(const QString &name);
    // The e-mail button: a new message to him; false when he has no address.
    bool writeMail();
};

// The address book (TListeAdresses). As the letter window's recipient picker
// (`Ouvre`), a double click or Enter picks the correspondent and closes it.
class TListeAdresses : public ui::ListWindow {
    Q_OBJECT
public:
    enum class Mode { Manage, Pick };
    TListeAdresses(data::ModuleData &md, QChar rights, QWidget *parent = nullptr, Mode mode = Mode::Manage);
    void Affiche() { showModal(); }
    // The picker, placed on the correspondent of that name (exact) when there
    // is one; true when one was picked: `Adresses` then stands on him.
    bool Ouvre(const QString &name);

public slots:
    void openRecord() override;

private:
    Mode mode_;
    bool picked_ = false;
};

ui::ListDescription adresseListDescription(bool picker = false);

} // namespace corvane::letters
