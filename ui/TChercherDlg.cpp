/*
 * Builds a modal search dialog that asks for a field to search in and a value, which the caller
 * reads back through fieldIndex() and text() once it is accepted. setFields fills the choice list
 * and starts on its first entry. setFieldIndex clamps the index and retitles the window through
 * fieldChosen, which also runs on every change of the list's current index. The search button
 * stays disabled while the text is empty, and a double click on the list goes through that same
 * button.
 */
#include "ui/TChercherDlg.h"

#include "ui/ChoiceComboBox.h"
#include "ui/Help.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::ui {

TChercherDlg::TChercherDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TChercherDlg"));
    setWindowTitle(QStringLiteral("Chercher"));

    fieldList_ = new ChoiceComboBox(this);
    fieldList_->setObjectName(QStringLiteral("ComboChamps"));
    fieldList_->setMinimumWidth(220);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("TexteAchercher"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Chercher dans :"), fieldList_);
    form->addRow(QStringLiteral("Valeur à chercher"), text_);

    search_ = new QPushButton(QStringLiteral("&Chercher"), this);
    search_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("&Annuler"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(search_);
    buttons->addWidget(cancel_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(fieldList_, &QComboBox::currentIndexChanged, this, &TChercherDlg::fieldChosen);
    connect(fieldList_, &ChoiceComboBox::doubleClicked, search_, &QPushButton::click);
    connect(text_, &QLineEdit::textChanged, this,
            [this](const QString &t) { search_->setEnabled(!t.isEmpty()); });
    connect(search_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Starts disabled because the empty line has emitted no textChanged yet; a later setText with
    // a value enables it.
    search_->setEnabled(false);
    setHelpKey(this, HelpContext);
    text_->setFocus();
}

void TChercherDlg::setFields(const QStringList &fields)
{
    fieldList_->clear();
    fieldList_->addItems(fields);
    // Starts on the first field; with an empty list the index stays at -1 and setFieldIndex does
    // nothing.
    setFieldIndex(0);
}

QStringList TChercherDlg::fields() const
{
    QStringList out;
    for (int i = 0; i < fieldList_->count(); ++i)
        out.append(fieldList_->itemText(i));
    return out;
}

void TChercherDlg::setFieldIndex(int index)
{
    if (fieldList_->count() == 0)
        return;
    // An index out of range is clamped: with 5 fields, 9 selects 4 and -1 selects 0.
    fieldList_->setCurrentIndex(qBound(0, index, fieldList_->count() - 1));
    // Called directly because setCurrentIndex emits nothing when the index does not change, and
    // the title must still follow.
    fieldChosen();
}

int TChercherDlg::fieldIndex() const
{
    return fieldList_->currentIndex();
}

void TChercherDlg::setText(const QString &text)
{
    text_->setText(text);
    text_->selectAll();
}

QString TChercherDlg::text() const
{
    return text_->text();
}

void TChercherDlg::fieldChosen()
{
    const int i = fieldList_->currentIndex();
    if (i >= 0)
        setWindowTitle(QStringLiteral("Chercher dans ") + fieldList_->itemText(i));
}

} // namespace corvane::ui
