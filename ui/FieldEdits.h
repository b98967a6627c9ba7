#pragma once

#include "data/Table.h"
#include "ui/FieldBinding.h"
#include "ui/InputFilter.h"
#include "ui/TextEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace corvane::ui {

// A line edit bound to a field. Text fields are limited to their size.
// Amount fields (money, real) get the amount filter and whole-number fields
// the whole-number filter unless the caller sets another; free text that
// feeds the export files takes InputFilter::NoSemicolon. Amounts show as
// "1250,50" while they can be typed.
//
//   auto *libelle = new ui::FieldLineEdit(recettes, "Libelle", this);
//   libelle->setInputFilter(ui::InputFilter::NoSemicolon);
class FieldLineEdit : public QLineEdit {
    Q_OBJECT
public:
    FieldLineEdit(data::Table *table, const QString &field, QWidget *parent = nullptr);

    void setInputFilter(InputFilter filter);
    void setReadOnly(bool readOnly);
    FieldBinding &binding() { return *binding_; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void refresh();
    void edited(const QString &text);
    bool holdsZero() const;
    QString editText() const;
    bool numeric() const;

    void refuseInvalid();
    // Checks what was typed since the box took the focus, on leaving it and
    // before the post: a text that is no number is refused, a large amount
    // asked about. False when the box went back to the value before typing.
    bool settleTyping();

    FieldBinding *binding_;
    bool pendingInvalid_ = false;
    // The value before the officer started typing in the box: a refused text
    // goes back to it, never to a prefix of the text that parsed on the way
    // ("1,5" of "1,5,0").
    QVariant beforeTyping_;
    bool typing_ = false;
    // A number still being typed wrong stops the record's post, instead of
    // the last value it parsed to being stored behind the officer's back.
    std::unique_ptr<data::HookGuard> postGuard_;
};

// A check box bound to a boolean field (null shows unticked).
class FieldCheckBox : public QCheckBox {
    Q_OBJECT
public:
    FieldCheckBox(data::Table *table, const QString &field, const QString &text, QWidget *parent = nullptr);

    void setReadOnly(bool readOnly) { binding_->setReadOnly(readOnly); }
    bool isReadOnly() const { return binding_->isReadOnly(); }
    FieldBinding &binding() { return *binding_; }

protected:
    bool hitButton(const QPoint &pos) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();

    FieldBinding *binding_;
};

// A multi-line box bound to a text or memo field.
class FieldMemo : public FilteredTextEdit {
    Q_OBJECT
public:
    FieldMemo(data::Table *table, const QString &field, QWidget *parent = nullptr);

    void setReadOnly(bool readOnly);
    FieldBinding &binding() { return *binding_; }

private:
    void refresh();
    void changed();

    FieldBinding *binding_;
    bool updating_ = false;
};

// A label showing a field's display text ("Oui", "12/03/2010",
// "1 250,00 €"); the user cannot change it.
class FieldLabel : public QLabel {
    Q_OBJECT
public:
    FieldLabel(data::Table *table, const QString &field, QWidget *parent = nullptr);
    FieldBinding &binding() { return *binding_; }

private:
    FieldBinding *binding_;
};

} // namespace corvane::ui
