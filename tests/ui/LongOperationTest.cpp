// The long-operation runner: steps behind a French progress window, one
// transaction, one closing message; "Annuler" and failures change nothing.
#include "ui/LongOperation.h"
#include "data/StoreError.h"
#include "tests/ui/KitFixture.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace corvane;
using corvane::test::KitTest;
using corvane::test::TempSession;

namespace {

// Returns the first visible progress window among the top-level widgets, or nullptr when none is
// visible, which tests use to check that the window has closed.
ui::TProgression *progressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<ui::TProgression *>(w); p && p->isVisible())
            return p;
    return nullptr;
}

class LongOperationTest : public KitTest {
protected:
    // Two steps: five people added one by one, then every age raised; what
    // the window showed is kept at each report of the second step.
    ui::LongOperation operation(bool cancellable, const std::function<void(int)> &atRecord = {})
    {
        // The operation is rebuilt for each call, and both steps reach the fixture's personnes
        // table through this.
        ui::LongOperation op;
        op.title = QStringLiteral("Mise à jour des personnes");
        op.session = &db.session();
        op.cancellable = cancellable;
        op.doneText = [] { return QStringLiteral("5 personnes ajoutées, les âges mis à jour."); };
        // Step 1 adds five people aged 0 to 4 and reports 1 to 5 out of 5.
        op.steps.push_back({QStringLiteral("Ajout des personnes"), [this](ui::StepProgress &p) {
                                for (int i = 0; i < 5; ++i) {
                                    TempSession::addPerson(*personnes, QStringLiteral("N%1").arg(i),
                                                           QStringLiteral("P"), i);
                                    p.report(QStringLiteral("Table « Personnes »"), i + 1, 5);
                                }
                            }});
        // Step 2 raises every age by one. It reports out of 8, which is the three people already
        // in the table plus the five just added.
        op.steps.push_back({QStringLiteral("Mise à jour des âges"), [this, atRecord](ui::StepProgress &p) {
                                int n = 0;
                                for (personnes->first(); !personnes->eof(); personnes->next()) {
                                    personnes->edit();
                                    personnes->setValue("Age", personnes->asInt("Age") + 1);
                                    personnes->post();
                                    p.report(QStringLiteral("Table « Personnes »"), ++n, 8);
                                    // The labels are read right after report, so each entry of
                                    // shown reflects that report.
                                    if (ui::TProgression *w = progressWindow())
                                        shown << w->stepLabel()->text() + QLatin1Char('|') +
                                                     w->detailLabel()->text();
                                    // The hook lets a test click Annuler, press Escape or throw in
                                    // the middle of step 2.
                                    if (atRecord)
                                        atRecord(n);
                                }
                            }});
        return op;
    }
    // Sum of all ages, compared before and after a run to show that a rollback left the data as it
    // was.
    int total()
    {
        int sum = 0;
        for (personnes->first(); !personnes->eof(); personnes->next())
            sum += int(personnes->asInt("Age"));
        return sum;
    }
    QStringList shown;
};

TEST_F(LongOperationTest, runsEveryStepShowingItAndSaysWhatWasDone)
{
    ui::ScriptedMessages messages;
    EXPECT_TRUE(ui::runLongOperation(operation(false)));
    EXPECT_EQ(personnes->recordCount(), 8);
    // 12, 35 and 8 are the ages of the people already there, 0 to 4 are the new ages, and step 2
    // adds one to each of the 8 people.
    EXPECT_EQ(total(), 12 + 35 + 8 + (0 + 1 + 2 + 3 + 4) + 8);
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown.first(),
              QStringLiteral("Étape 2 sur 2 : Mise à jour des âges|Table « Personnes » : 1 sur 8"));
    EXPECT_EQ(messages.texts(), QStringList({"5 personnes ajoutées, les âges mis à jour."}));
    // After the run, the progress window is closed and no transaction is left open.
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_FALSE(db.session().inTransaction());
}

TEST_F(LongOperationTest, annulerRollsEveryStepBack)
{
    const int before = total();
    ui::ScriptedMessages messages;
    bool hadCancel = false;
    // Annuler is clicked at record 3, after that record's report was recorded. The run stops at
    // the next report, so only three entries are recorded.
    EXPECT_FALSE(ui::runLongOperation(operation(true, [&](int n) {
        if (n != 3)
            return;
        ui::TProgression *w = progressWindow();
        hadCancel = w && w->cancelButton() && w->cancelButton()->text() == QStringLiteral("&Annuler");
        if (hadCancel)
            w->cancelButton()->click();
    })));
    EXPECT_TRUE(hadCancel);
    EXPECT_EQ(shown.size(), 3) << "stopped at the report after the click";
    // Back to the three people from before the run: the five added in step 1 are rolled back too.
    EXPECT_EQ(personnes->recordCount(), 3);
    EXPECT_EQ(total(), before);
    EXPECT_EQ(messages.texts(), QStringList({"Opération annulée.\nRien n'a été modifié."}));
    EXPECT_FALSE(db.session().inTransaction());
}

TEST_F(LongOperationTest, aFailureChangesNothingAndIsTold)
{
    const int before = total();
    struct Case {
        const char *name;
        std::function<void()> fail;
        ui::MessageKind kind;
        QString text;
    };
    // A StoreError is shown as an error and a Refused as a warning. Each message gets "Rien n'a
    // été modifié." added on a new line.
    const std::vector<Case> cases = {
        {"store",
         [] {
             throw data::StoreError(data::StoreError::Kind::DiskFull, QStringLiteral("Le disque est plein."));
         },
         ui::MessageKind::Error, QStringLiteral("Le disque est plein.\nRien n'a été modifié.")},
        {"refused", [] { throw ui::Refused(QStringLiteral("Impossible de clore.")); },
         ui::MessageKind::Warning, QStringLiteral("Impossible de clore.\nRien n'a été modifié.")},
    };
    for (const Case &c : cases) {
        shown.clear();
        ui::ScriptedMessages messages;
        ui::LongOperation op = operation(false, [&](int n) {
            // Fails at the second record of step 2, after step 1 has already added five people.
            if (n == 2)
                c.fail();
        });
        EXPECT_FALSE(ui::runLongOperation(op)) << c.name;
        EXPECT_EQ(personnes->recordCount(), 3) << c.name;
        EXPECT_EQ(total(), before) << c.name;
        ASSERT_EQ(messages.shown().size(), 1u) << c.name;
        EXPECT_EQ(messages.shown().front().kind, c.kind) << c.name;
        EXPECT_EQ(messages.shown().front().text, c.text) << c.name;
        EXPECT_EQ(progressWindow(), nullptr) << c.name;
    }
}

TEST_F(LongOperationTest, anOperationThatCannotStopHasNoAnnulerAndIgnoresEscape)
{
    ui::ScriptedMessages messages;
    bool noButton = false;
    EXPECT_TRUE(ui::runLongOperation(operation(false, [&](int n) {
        if (n != 1)
            return;
        ui::TProgression *w = progressWindow();
        // The non-cancellable window has no cancel button, and Escape must not stop it, so all 8
        // records are still processed.
        noButton = w && !w->cancelButton();
        if (w)
            QTest::keyClick(w, Qt::Key_Escape);
    })));
    EXPECT_TRUE(noButton);
    EXPECT_EQ(personnes->recordCount(), 8);
}

} // namespace
