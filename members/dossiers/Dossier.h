#pragma once

#include "data/Money.h"
#include "data/ReglesDossier.h"
#include "members/Categorie.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace corvane::data {
class ModuleData;
class Record;
class Table;
} // namespace corvane::data

namespace corvane::members::dossiers {

// A member's file: which of the pieces his age category's rule asks for he
// has given for the season, which are missing, and whether his certificate
// ends with this season. No widget here.

enum class Piece { Certificat, Questionnaire, Autorisation, Cotisation, Licence, Photo };
constexpr int NombrePieces = 6;

enum class Etat {
    NonDemande,  // the rule does not ask for it
    Present,     // given, and it covers the next season too
    Manquant,    // asked for and not given (or no longer valid)
    ARenouveler, // given for this season, to be given again for the next
};

// The season a date falls in, named by the year it ends (1 July to 30 June).
int saisonDe(const QDate &date);

// What the rules read of a member.
struct Membre {
    QDate naissance = {};
    QString sexe = {};
    bool certificat = false; // `Certificat` ticked
    QDate dateCertificat = {};
    QDate dateQuestionnaire = {};
    bool autorisation = false;
    data::Money restantDu = {};
    QString licence = {};
    bool photo = false; // a photo file lies in the photo folder
};

struct Dossier {
    std::array<Etat, NombrePieces> pieces{};
    Etat etat(Piece p) const { return pieces[size_t(p)]; }
    QList<Piece> manquantes() const;
    bool complet() const { return manquantes().isEmpty(); }
    // A piece given for this season only that the rule asks again next
    // season: a certificate whose validity ends with the season.
    bool aRenouveler() const;
};

// The file of `m` for the season ending in `annee` under `regle`.
Dossier evalue(const data::RegleDossier &regle, const Membre &m, int annee);

// The rule of an age category: the stored one, else the starting rule of a
// minor or an adult (`adulte`: the seventh or eighth category of its table).
data::RegleDossier regleDe(const QList<data::RegleDossier> &regles, const QString &categorieAge, bool adulte);

// Texts: the column title of a piece, its name in "Manque : …" and the line
// a reminder letter gives it; the mark of a state ("Oui", "Manquant", …).
QString titrePiece(Piece p);
QString nomPiece(Piece p);
QString ligneLettre(Piece p);
QString texteEtat(Etat e);
// "Complet", or "Manque : " and the missing pieces' names.
QString resume(const Dossier &d);

// What the season closing keeps of a member's file for the season ending in
// `nouvelleAnnee`: a certificate still within its validity stays, with its
// date and `Certificat` ticked; what must be given again is cleared (an
// expired certificate, a certificate without date, the questionnaire of an
// earlier season, a minor's parental authorisation). The fee, the licence
// number and the photo are not the file's to clear.
struct Reprise {
    bool certificat = false;
    QDate dateCertificat = {};
    QDate dateQuestionnaire = {};
    bool autorisation = false;
};
Reprise reporte(const data::RegleDossier &regle, const Membre &m, int nouvelleAnnee);

// Reads a member from a `Joueurs`-shaped record or cursor; `photo` tells
// whether the member has a photo file.
Membre membreDe(const data::Record &r, bool photo);
Membre membreDe(const data::Table &t, bool photo);

// Everything needed to classify members: both sexes' categories, the rules
// and the season year; `photo` looks for a member's photo file.
class Regles {
public:
    Regles(data::ModuleData &md, int annee, std::function<bool(const QString &, const QString &)> photo);
    data::RegleDossier regle(const QString &sexe, const QDate &naissance) const;
    QString categorieAge(const QString &sexe, const QDate &naissance) const;
    int annee() const { return annee_; }
    bool photo(const QString &nom, const QString &prenom) const { return photo_ && photo_(nom, prenom); }

private:
    QList<CategorieAge> hommes_, femmes_;
    QList<data::RegleDossier> regles_;
    int annee_;
    std::function<bool(const QString &, const QString &)> photo_;
};

// Empties the result table `Dossiers` and writes one row per current member
// of `Joueurs` ("ACTIF"), in name order. Returns how many.
int remplitDossiers(data::ModuleData &md, const Regles &regles);

// Applies reporte() to every member of `Joueurs`, in one transaction: the
// season closing calls it once the new season's year is known.
void reporteDossiers(data::ModuleData &md, const Regles &reglesNouvelleSaison);

} // namespace corvane::members::dossiers
