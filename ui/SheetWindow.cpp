/*
 * Lays a record's groups and other widgets on a grid under a tool bar. The tool bar's print button
 * stays hidden until setPrint() gives it an action.
 */
#include "ui/SheetWindow.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace corvane::ui {

SheetWindow::SheetWindow(const data::Table &table, QWidget *parent, SheetView::Shown shown)
    : BaseWindow(parent)
    , view_(table, std::move(shown))
{
    calculatorButton()->hide();
    print_ = makeToolButton(QStringLiteral("&Imprimer"), icon(Icon::Print));
    print_->setObjectName(QStringLiteral("Imprimer"));
    print_->hide();
    // Imprimer is placed just before the quit button.
    insertToolButton(print_, quitButton());
    auto *body = new QWidget(this);
    grid_ = new QGridLayout(body);
    grid_->setContentsMargins(8, 8, 8, 8);
    grid_->setHorizontalSpacing(10);
    mainLayout()->insertWidget(1, body, 1);
}

QWidget *SheetWindow::addGroup(const FormGroup &group, int row, int column, int rowSpan, int columnSpan)
{
    // The group box is built by view_ from the table it was given.
    QWidget *box = view_.group(group, this);
    grid_->addWidget(box, row, column, rowSpan, columnSpan);
    return box;
}

void SheetWindow::addWidget(QWidget *widget, int row, int column, int rowSpan, int columnSpan)
{
    grid_->addWidget(widget, row, column, rowSpan, columnSpan);
}

void SheetWindow::setPrint(const QString &hint, std::function<void()> print)
{
    print_->setToolTip(hint);
    print_->show();
    // Earlier print actions connected to this window are dropped first, so calling setPrint()
    // again replaces the action rather than adding a second.
    disconnect(print_, &QToolButton::clicked, this, nullptr);
    connect(print_, &QToolButton::clicked, this, std::move(print));
}

} // namespace corvane::ui
