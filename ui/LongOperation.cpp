/*
 * Shows a modal progress window while a list of steps runs inside one optional session
 * transaction, then reports the outcome in one message. runLongOperation builds the TProgression,
 * hands every step a StepProgress bound to it, and commits only after the last step returns; a
 * cancel, refusal or store error leaves the try block first, so commit is skipped.
 * StepProgress::report is the only place the window gets events and where a cancel becomes an
 * exception, so a step that never reports is neither redrawn nor stopped.
 */
#include "ui/LongOperation.h"

#include "data/Session.h"
#include "data/StoreError.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace corvane::ui {

namespace {

// Appended after a "\r" to every unsuccessful outcome; Messages turns that into a line break.
const QString NothingChanged = QStringLiteral("Rien n'a été modifié.");

// Events are taken often enough for the window to follow the mouse, not at
// every record: a long walk reports far more often than the eye sees.
bool dueForEvents()
{
    // One timer for the whole program: on the first call it is not started yet, so events are
    // processed at once; afterwards at most once per 40 ms.
    static QElapsedTimer last;
    if (last.isValid() && last.elapsed() < 40)
        return false;
    last.start();
    return true;
}

} // namespace

TProgression::TProgression(const QString &title, bool cancellable, QWidget *parent)
    : QDialog(parent)
    , step_(new QLabel(this))
    , detail_(new QLabel(this))
    , bar_(new QProgressBar(this))
{
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumWidth(420);
    auto *layout = new QVBoxLayout(this);
    QFont bold = step_->font();
    bold.setBold(true);
    step_->setFont(bold);
    layout->addWidget(step_);
    layout->addWidget(detail_);
    layout->addWidget(bar_);
    if (cancellable) {
        cancel_ = new QPushButton(QStringLiteral("&Annuler"), this);
        auto *row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(cancel_);
        layout->addLayout(row);
        connect(cancel_, &QPushButton::clicked, this, &TProgression::reject);
    }
}

void TProgression::showStep(int index, int count, const QString &name)
{
    // index counts from 0: index 1 of count 3 reads "Étape 2 sur 3".
    step_->setText(QStringLiteral("Étape %1 sur %2 : %3").arg(index + 1).arg(count).arg(name));
    detail_->clear();
    // A range of 0 to 0 makes the bar a busy indicator until the step reports a total.
    bar_->setRange(0, 0);
}

void TProgression::showProgress(const QString &what, qint64 done, qint64 total)
{
    const QLocale fr;
    QString text = what;
    if (total > 0) {
        text += QStringLiteral(" : %1 sur %2").arg(fr.toString(done), fr.toString(total));
        // The bar counts in thousandths: a count may pass an int's range.
        bar_->setRange(0, 1000);
        // Example: 3 of 8 gives 3000 / 8 = 375; a done past total is held at 1000.
        bar_->setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)));
    } else {
        bar_->setRange(0, 0);
    }
    detail_->setText(text);
}

// Without a cancel button, Escape and the title bar's cross leave the window as it is.
void TProgression::reject()
{
    // Nothing stops before the step reports again; the window stays until then.
    if (cancel_) {
        cancelled_ = true;
        cancel_->setEnabled(false);
        detail_->setText(QStringLiteral("Annulation en cours ..."));
    }
}

void TProgression::closeEvent(QCloseEvent *event)
{
    // The close is refused and taken as a cancel request; the window only goes when
    // runLongOperation destroys it.
    event->ignore();
    reject();
}

void StepProgress::report(const QString &what, qint64 done, qint64 total)
{
    // Once cancelled, progress is no longer shown, so "Annulation en cours ..." stays in the
    // detail label.
    if (!dialog_.cancelled())
        dialog_.showProgress(what, done, total);
    if (dueForEvents())
        QApplication::processEvents();
    // Checked after events were processed, so a click on Annuler handled just now stops the step
    // at this report.
    if (dialog_.cancelled())
        throw OperationCancelled();
}

bool runLongOperation(const LongOperation &operation, QWidget *parent)
{
    auto dialog = std::make_unique<TProgression>(operation.title, operation.cancellable, parent);
    dialog->show();
    // Lets the window paint before the first step holds the event loop.
    QApplication::processEvents();
    StepProgress progress(*dialog);
    std::optional<QString> failure;
    std::optional<QString> refusal;
    bool cancelled = false;
    try {
        std::optional<data::Session::Transaction> tx;
        if (operation.session)
            tx.emplace(*operation.session);
        const int count = int(operation.steps.size());
        for (int i = 0; i < count; ++i) {
            const OperationStep &step = operation.steps.at(size_t(i));
            dialog->showStep(i, count, step.name);
            // Clears the detail, gives the window events and checks for a cancel before the step
            // starts, so a cancel made after the previous step's last report stops here.
            progress.report(QString());
            step.run(progress);
        }
        if (tx)
            tx->commit();
    } catch (const OperationCancelled &) {
        cancelled = true;
    } catch (const Refused &e) {
        refusal = e.message();
    } catch (const data::StoreError &e) {
        failure = e.message();
    }
    // The window is gone before any message opens; an exception of another type passes out, and
    // the unique_ptr still deletes the window.
    dialog.reset();
    if (cancelled) {
        Messages::information(QStringLiteral("Opération annulée.\r") + NothingChanged, parent);
        return false;
    }
    if (refusal) {
        Messages::warning(*refusal + QStringLiteral("\r") + NothingChanged, parent);
        return false;
    }
    if (failure) {
        Messages::error(*failure + QStringLiteral("\r") + NothingChanged, parent);
        return false;
    }
    Messages::information(operation.doneText ? operation.doneText() : QStringLiteral("Opération terminée."),
                          parent);
    return true;
}

} // namespace corvane::ui
