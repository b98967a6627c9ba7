#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane::data {

class ModuleData;
class Session;

// What a member's file must hold, per age category, as the settings keep it
// in `ReglesDossier`. The parameters window edits these rules and the
// members' "Dossiers" list applies them; both sit on this unit.

// When the health questionnaire is asked for.
enum class Questionnaire {
    Jamais,
    EntreCertificats, // in the seasons a certificate still covers after its own
    ChaqueSaison,
};
// "Jamais", "Entre deux certificats", "Chaque saison", in that order.
const QStringList &choixQuestionnaire();
QString texteQuestionnaire(Questionnaire q);
// An unknown text is "Jamais": nothing is asked that the officer did not choose.
Questionnaire questionnaireDe(const QString &texte);

struct RegleDossier {
    QString categorie = {};
    bool certificat = false; // a medical certificate is required
    int validite = 1;        // seasons a certificate covers, its own included (1 to 10)
    Questionnaire questionnaire = Questionnaire::Jamais;
    bool autorisation = false; // a parental authorisation each season
    bool cotisation = true;    // the fee paid
    bool licence = true;       // a licence number
    bool photo = false;        // a photo in the photo folder
    bool operator==(const RegleDossier &) const = default;
};

constexpr int ValiditeMaximum = 10;

// The starting rules: for adults a certificate covering three seasons with
// the health questionnaire in between; for minors the health questionnaire
// each season and the parental authorisation; the fee and the licence number
// for both. The officer checks them against his federation's current rules.
RegleDossier regleParDefaut(const QString &categorie, bool adulte);
// The sentence shown with the rules.
QString avertissementRegles();

// The stored rules, in stored order.
QList<RegleDossier> litReglesDossier(Session &session);
// One rule per age category, men's table then women's in their order: the
// stored rule, else the starting one (adults: the seventh and eighth
// category of their table). What the parameters window shows; `depart`
// gives the starting rules whatever is stored.
QList<RegleDossier> reglesParCategorie(ModuleData &md, bool depart = false);
// Replaces the stored rules by `regles` in one transaction (the caller's
// when one is open). A validity outside 1 … 10 is brought inside.
void ecritReglesDossier(Session &session, const QList<RegleDossier> &regles);

} // namespace corvane::data
