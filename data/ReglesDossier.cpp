/*
 * Maps the health questionnaire choices to and from their stored texts, supplies the starting file
 * rules, and reads and writes the ReglesDossier table. Reading clamps the certificate validity
 * into 1 to ValiditeMaximum and turns an unknown questionnaire text into Jamais. Writing clamps
 * the same way and stores the questionnaire as its text, so values inside those ranges read back
 * as written. reglesParCategorie walks the men's and then the women's category tables, taking for
 * each name the stored rule or a starting one.
 */
#include "data/ReglesDossier.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Query.h"
#include "data/Session.h"

#include <algorithm>

namespace corvane::data {

namespace {
const QString Regles = QStringLiteral("ReglesDossier");
}

const QStringList &choixQuestionnaire()
{
    static const QStringList choix{QStringLiteral("Jamais"), QStringLiteral("Entre deux certificats"),
                                   QStringLiteral("Chaque saison")};
    return choix;
}

QString texteQuestionnaire(Questionnaire q)
{
    // The enum's values index this list directly, so its order must stay that of
    // choixQuestionnaire.
    return choixQuestionnaire().at(int(q));
}

Questionnaire questionnaireDe(const QString &texte)
{
    const qsizetype i = choixQuestionnaire().indexOf(texte);
    // indexOf is an exact, case-sensitive match: a text differing only in case also maps to
    // Jamais.
    return i < 0 ? Questionnaire::Jamais : Questionnaire(i);
}

RegleDossier regleParDefaut(const QString &categorie, bool adulte)
{
    // Fields not set here keep the struct's defaults: fee and licence required, no photo, and a
    // validity of 1 for minors.
    RegleDossier r{.categorie = categorie};
    if (adulte) {
        r.certificat = true;
        r.validite = 3;
        r.questionnaire = Questionnaire::EntreCertificats;
    } else {
        r.questionnaire = Questionnaire::ChaqueSaison;
        r.autorisation = true;
    }
    return r;
}

QString avertissementRegles()
{
    return QStringLiteral(
        "Les règles proposées au départ suivent la réglementation française connue lors de l'écriture de "
        "ce programme : pour les majeurs, un certificat médical valable trois saisons et le questionnaire "
        "de santé entre deux certificats ; pour les mineurs, le questionnaire de santé chaque saison et "
        "l'autorisation parentale. Vérifiez les règles actuelles de votre fédération et adaptez-les.");
}

QList<RegleDossier> litReglesDossier(Session &session)
{
    QList<RegleDossier> regles;
    // Rules come in the order the query returns them; a stored validity of 0 reads as 1 and one of
    // 12 as 10.
    for (const Record &r : Query(session, Regles).records()) {
        regles.append(
            {.categorie = r.asString(QStringLiteral("Categorie")),
             .certificat = r.asBool(QStringLiteral("Certificat")),
             .validite = std::clamp(int(r.asInt(QStringLiteral("Validite certificat"))), 1, ValiditeMaximum),
             .questionnaire = questionnaireDe(r.asString(QStringLiteral("Questionnaire"))),
             .autorisation = r.asBool(QStringLiteral("Autorisation parentale")),
             .cotisation = r.asBool(QStringLiteral("Cotisation")),
             .licence = r.asBool(QStringLiteral("Licence")),
             .photo = r.asBool(QStringLiteral("Photo"))});
    }
    return regles;
}

QList<RegleDossier> reglesParCategorie(ModuleData &md, bool depart)
{
    // With depart the stored list stays empty, so every category falls back to its starting rule.
    const QList<RegleDossier> stockees = depart ? QList<RegleDossier>() : litReglesDossier(md.session());
    QList<RegleDossier> regles;
    for (const QString &nom : {QStringLiteral("CategorieH"), QStringLiteral("CategorieF")}) {
        OpenedTable t(md.table(nom));
        int rang = 0;
        // rang counts rows from 0 and restarts for the women's table, so in each table the seventh
        // and eighth rows (rang 6 and 7) get the adult rule.
        for (t->first(); !t->eof(); t->next(), ++rang) {
            const QString categorie = t->asString(QStringLiteral("Nom"));
            // Matching is by exact name: the first stored rule with that name wins, and a name
            // found in both tables takes the same stored rule twice.
            const auto stockee = std::find_if(stockees.begin(), stockees.end(), [&](const RegleDossier &r) {
                return r.categorie == categorie;
            });
            regles.append(stockee != stockees.end() ? *stockee
                                                    : regleParDefaut(categorie, rang == 6 || rang == 7));
        }
        // The cursor is left back on its first row once the walk is done.
        t->first();
    }
    return regles;
}

void ecritReglesDossier(Session &session, const QList<RegleDossier> &regles)
{
    // Every stored rule is removed and the list written anew under one transaction, so a throw
    // before commit leaves the old rules in place.
    Session::Transaction tx(session);
    for (const Record &r : Query(session, Regles).records())
        removeRecord(session, r);
    const TableDef def = session.definition(Regles);
    for (const RegleDossier &regle : regles) {
        Record r(def);
        r.setValue(QStringLiteral("Categorie"), regle.categorie);
        r.setValue(QStringLiteral("Certificat"), regle.certificat);
        // Example: a validity of 0 is stored as 1, and one of 15 as 10.
        r.setValue(QStringLiteral("Validite certificat"), std::clamp(regle.validite, 1, ValiditeMaximum));
        r.setValue(QStringLiteral("Questionnaire"), texteQuestionnaire(regle.questionnaire));
        r.setValue(QStringLiteral("Autorisation parentale"), regle.autorisation);
        r.setValue(QStringLiteral("Cotisation"), regle.cotisation);
        r.setValue(QStringLiteral("Licence"), regle.licence);
        r.setValue(QStringLiteral("Photo"), regle.photo);
        saveRecord(session, r);
    }
    tx.commit();
}

} // namespace corvane::data
