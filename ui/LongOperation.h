#pragma once

#include <QDialog>
#include <QString>

#include <exception>
#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace corvane::data {
class Session;
}

namespace corvane::ui {

// Thrown out of StepProgress::report() once the officer pressed "Annuler":
// the operation's transaction is rolled back.
class OperationCancelled : public std::exception {
public:
    const char *what() const noexcept override { return "operation cancelled"; }
};

class TProgression;
struct LongOperation;

// What a step says of its progress. Each report keeps the window alive.
class StepProgress {
public:
    // Names what the step is working on ("Table « Joueurs »") and how far
    // it is: `done` records of `total` (total 0: not counted). Throws
    // OperationCancelled once "Annuler" was pressed.
    void report(const QString &what, qint64 done = 0, qint64 total = 0);

private:
    friend bool runLongOperation(const LongOperation &, QWidget *);
    explicit StepProgress(TProgression &dialog)
        : dialog_(dialog)
    {}
    TProgression &dialog_;
};

struct OperationStep {
    QString name; // "Copie des tables", shown as the step's title
    std::function<void(StepProgress &)> run;
};

struct LongOperation {
    QString title; // of the progress window
    std::vector<OperationStep> steps;
    // The session whose one transaction holds every step's writes; none for
    // an operation that writes only outside the data (a copy of the file).
    data::Session *session = nullptr;
    bool cancellable = false; // "Annuler" shown, the work rolled back
    // The closing message, once every step is done: what was done.
    std::function<QString()> doneText;
};

// Runs the steps in order behind the progress window, in one transaction,
// then tells the officer in one message what was done, or, when a step
// failed or was cancelled, that nothing was changed. True when done.
//
//   ui::LongOperation op{QStringLiteral("Clôture de la saison"), {}, &md.session(), true,
//                        [&] { return QStringLiteral("La saison est close."); }};
//   op.steps.push_back({QStringLiteral("Copie des tables"), [&](ui::StepProgress &p) {
//       data::copyTables(md.session(), archive, {}, [&](const data::TableCopyStep &s) {
//           p.report(QStringLiteral("Table « %1 »").arg(s.table), s.index, s.count); });
//   }});
//   ui::runLongOperation(op, this);
bool runLongOperation(const LongOperation &operation, QWidget *parent = nullptr);

// The progress window: the step ("Étape 2 sur 3 : ..."), what it works on,
// a bar, and "Annuler" when the operation allows it.
class TProgression : public QDialog {
    Q_OBJECT
public:
    TProgression(const QString &title, bool cancellable, QWidget *parent = nullptr);

    void showStep(int index, int count, const QString &name);
    void showProgress(const QString &what, qint64 done, qint64 total);
    bool cancelled() const { return cancelled_; }

    QLabel *stepLabel() const { return step_; }
    QLabel *detailLabel() const { return detail_; }
    QPushButton *cancelButton() const { return cancel_; } // nullptr when not cancellable

protected:
    void reject() override; // Escape and the title bar's cross ask to cancel too
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *step_;
    QLabel *detail_;
    QProgressBar *bar_;
    QPushButton *cancel_ = nullptr;
    bool cancelled_ = false;
};

} // namespace corvane::ui
