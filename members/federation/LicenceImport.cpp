/*
 * Turns licensees read from the federation's file into Joueurs records. The *DuFichier functions
 * convert the file's values to the club's forms. decide classifies one licensee as added,
 * replaced, already present or refused; planImport runs it over the list without writing so the
 * user can be asked with planQuestion, and importLicencies runs it again for each licensee inside
 * one session transaction, writes the record through fillRecord and collects the refusals that
 * resultText reports. Both read the stored names once into a set that spares decide a query for
 * names not stored.
 */
#include "members/federation/LicenceImport.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "members/Categorie.h"
#include "members/fee/FeeCalculation.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace corvane::members::federation {

namespace {

const QString Nom = QStringLiteral("Nom"), Prenom = QStringLiteral("Prenom");

// Nom and prenom are joined by a control character instead of being concatenated, so "AB" + "C"
// and "A" + "BC" give different keys.
QString nameKey(const QString &nom, const QString &prenom)
{
    return nom + QChar(0x1f) + prenom;
}

// False for the empty string, so an empty postal code is returned as given.
bool allDigits(const QString &s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// The member of that name has money with the club: replacing him would lose it.
QString moneyHeld(const data::Record &membre)
{
    const char *const paid[] = {"Paye", "Paye acc1", "Paye acc2", "Paye acc3", "Paye acc4", "Paye acc5"};
    for (const char *field : paid) {
        if (membre.asBool(QString::fromLatin1(field)))
            return QStringLiteral("le joueur existant a déjà réglé tout ou partie de sa cotisation : "
                                  "il n'est pas remplacé");
    }
    if (membre.asBool(QStringLiteral("Dette")) || membre.asBool(QStringLiteral("Avoir")))
        return QStringLiteral("le joueur existant a une dette ou un avoir : il n'est pas remplacé");
    return {};
}

// The names of the members as they stand, read once for a whole import.
QSet<QString> knownNames(data::Session &session)
{
    QSet<QString> names;
    for (const data::Record &r : data::Query(session, QStringLiteral("Joueurs")).records())
        names.insert(nameKey(r.asString(Nom), r.asString(Prenom)));
    return names;
}

// The first empty value in this order gives the reason, so a line missing both nom and ville is
// refused for the nom.
QString missingValue(const Licencie &l)
{
    const struct {
        const QString *value;
        const char *text;
    } required[] = {{&l.nom, "nom manquant"},
                    {&l.prenom, "prénom manquant"},
                    {&l.adresse, "adresse manquante"},
                    {&l.codePostal, "code postal manquant"},
                    {&l.ville, "ville manquante"}};
    for (const auto &r : required) {
        if (r.value->isEmpty())
            return QString::fromUtf8(r.text);
    }
    return {};
}

// The new member's record, in the cursor's append state.
void fillRecord(data::Table &j, const Licencie &l, const QDate &naissance, const QDate &today,
                const Classement &c)
{
    // Every flag and counter in the lists below is set explicitly to false or 0, and empty
    // rankings become "NC", so none of those fields is left unset on the new record.
    const QString sexe = sexeDuFichier(l.sexe);
    j.setValue(Nom, l.nom);
    j.setValue(Prenom, l.prenom);
    j.setValue(QStringLiteral("Date de naissance"), naissance);
    j.setValue(QStringLiteral("Sexe"), sexe);
    j.setValue(QStringLiteral("Type activite"), QStringLiteral("COMPETITION"));
    if (!l.licence.isEmpty())
        j.setValue(QStringLiteral("Num license"), l.licence);
    j.setValue(QStringLiteral("Date entree"), today);
    j.setValue(QStringLiteral("Date modification"), today);
    const auto ranking = [](const QString &v) { return v.isEmpty() ? QStringLiteral("NC") : v; };
    j.setValue(QStringLiteral("Classement S"), ranking(l.classSimple));
    j.setValue(QStringLiteral("Classement D"), ranking(l.classDouble));
    j.setValue(QStringLiteral("Classement DM"), ranking(l.classMixte));
    j.setValue(QStringLiteral("Situation"), QStringLiteral("ACTIF"));
    j.setValue(QStringLiteral("Adresse"), l.adresse);
    j.setValue(QStringLiteral("Adresse1"), l.adresse1);
    j.setValue(QStringLiteral("Ville"), l.ville);
    j.setValue(QStringLiteral("Code postal"), codePostalDuFichier(l.codePostal));
    j.setValue(QStringLiteral("Tel"), telephoneDuFichier(l.telPersonnel));
    j.setValue(QStringLiteral("Port"), telephoneDuFichier(l.telPortable));
    j.setValue(QStringLiteral("Mail"), l.email);
    j.setValue(QStringLiteral("Commentaires"), QStringLiteral("Récupéré depuis fichier Poona"));
    for (const char *flag : {"Paye",
                             "Paye acc1",
                             "Paye acc2",
                             "Paye acc3",
                             "Dette",
                             "Avoir",
                             "Membre bureau",
                             "Demi tarif",
                             "Reduction",
                             "Nepasenvoyer",
                             "Mutation",
                             "Certificat",
                             "Autorisation parentale",
                             "Autorisation publ Web",
                             "Survetement",
                             "Coupon sport",
                             "Educateur",
                             "Etudiant",
                             "Foot loisirs",
                             "Loisirs2",
                             "Loisirs3",
                             "Maillot",
                             "Short",
                             "Gants",
                             "Chaussures",
                             "Chaussettes",
                             "Arbitre",
                             "ArbitreDelegue",
                             "Arbitre Table",
                             "Suspension",
                             "Mercredi"})
        j.setValue(QString::fromLatin1(flag), false);
    for (const char *count : {"Nb matchs", "Nb jaunes", "Nb rouges"})
        j.setValue(QString::fromLatin1(count), 0);
    // The category rule: the fee of the category, all of it still owed.
    j.setValue(QStringLiteral("Categorie"), c.categorie);
    j.setValue(QStringLiteral("Jeune"), c.jeune);
    // Restant du starts equal to Cotisation since nothing is paid yet; a category with no fee
    // stores the value of a default Money in both.
    const data::Money fee = c.cotisation.value_or(data::Money());
    j.setValue(QStringLiteral("Cotisation"), fee.toDouble());
    j.setValue(QStringLiteral("Restant du"), fee.toDouble());
    j.setValue(QStringLiteral("Surclassement"), surclassementDuFichier(l.typeSurclass));
    j.setValue(QStringLiteral("Pied"), QStringLiteral("Indifférent"));
    j.setValue(QStringLiteral("Dispo"), QStringLiteral("Disponible"));
    j.setValue(QStringLiteral("Nom du payeur"), fee::defaultPayer(l.nom, l.prenom));
    j.setValue(QStringLiteral("Nationalite"), nationaliteDuFichier(l.nationalite));
    j.setValue(QStringLiteral("Equipe"), QStringLiteral("xxxxxxxx"));
}

} // namespace

QString sexeDuFichier(const QString &sexe)
{
    // Only an exact "H" gives Homme: "h", an empty value or any other code gives Femme.
    return sexe == QLatin1String("H") ? QStringLiteral("Homme") : QStringLiteral("Femme");
}

QString nationaliteDuFichier(const QString &pays)
{
    return pays.isEmpty() || pays == QLatin1String("France") ? QStringLiteral("Française")
                                                             : QStringLiteral("Etrangère");
}

QString surclassementDuFichier(const QString &code)
{
    if (code == QLatin1String("1S"))
        return QStringLiteral("Simple");
    if (code == QLatin1String("2S"))
        return QStringLiteral("Double");
    return QStringLiteral("Aucun");
}

QString codePostalDuFichier(const QString &code)
{
    // Only all-digit codes are reformatted; "6000" gives "06 000", while a six-digit code or one
    // with letters is returned unchanged.
    if (!allDigits(code))
        return code;
    if (code.size() == 5)
        return code.left(2) + QLatin1Char(' ') + code.right(3);
    if (code.size() == 4)
        return QLatin1Char('0') + code.left(1) + QLatin1Char(' ') + code.mid(1, 3);
    return code;
}

QString telephoneDuFichier(const QString &numero)
{
    QString n = numero;
    // Separators go first, so "+33 6 12 34 56 78" becomes "+33612345678", then "0612345678", ten
    // characters, and finally "06-12-34-56-78"; a nine-digit "612345678" gains its leading 0 the
    // same way.
    static const QRegularExpression separators(QStringLiteral("[\\s.\\-]"));
    n.remove(separators);
    if (n.startsWith(QLatin1String("+33")))
        n = QLatin1Char('0') + n.mid(3);
    else if (n.startsWith(QLatin1String("0033")))
        n = QLatin1Char('0') + n.mid(4);
    if (n.size() < 9)
        return {};
    if (n.size() == 9)
        n.prepend(QLatin1Char('0'));
    // After truncation n holds exactly 10 characters, so each of the five mid(k, 2) pairs is full.
    n.truncate(10);
    QStringList pairs;
    for (int k = 0; k < 10; k += 2)
        pairs.append(n.mid(k, 2));
    return pairs.join(QLatin1Char('-'));
}

std::optional<QDate> dateDuFichier(const QString &date)
{
    // The back-reference \2 requires the same separator twice, so "12/03-2001" does not match; the
    // captures are day, separator, month and year.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})([-/])(\\d{1,2})\\2(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(date);
    if (!m.hasMatch())
        return std::nullopt;
    // QDate takes year, month and day; an impossible date such as "31-02-2020" gives an invalid
    // QDate and nothing is returned.
    const QDate d(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

Decision decide(data::Session &session, const Licencie &l, bool remplacer, const QSet<QString> *known)
{
    using Kind = Decision::Kind;
    // The checks that need no query come first and the first failure gives the reason; an empty
    // birth date passes here, and importLicencies then uses today.
    if (!l.defaut.isEmpty())
        return {Kind::Refus, l.defaut};
    if (const QString missing = missingValue(l); !missing.isEmpty())
        return {Kind::Refus, missing};
    if (!l.dateNaissance.isEmpty() && !dateDuFichier(l.dateNaissance))
        return {Kind::Refus, QStringLiteral("date de naissance illisible : « %1 »").arg(l.dateNaissance)};
    // A name absent from the set cannot be stored, so it is an addition without any query; when no
    // set is given, every licensee is looked up.
    if (known && !known->contains(nameKey(l.nom, l.prenom)))
        return {Kind::Ajout, {}};
    // Through the key's index: the members are not read one by one.
    const std::optional<data::Record> same =
        data::Query(session, QStringLiteral("Joueurs")).where(Nom, l.nom).where(Prenom, l.prenom).first();
    if (!same)
        return {Kind::Ajout, {}};
    // The money check is only made when replacing is asked, so with remplacer false a paying
    // member counts as already present, not refused.
    if (!remplacer)
        return {Kind::DejaPresent, {}};
    if (const QString held = moneyHeld(*same); !held.isEmpty())
        return {Kind::Refus, held};
    return {Kind::Remplacement, {}};
}

ImportCounts planImport(data::ModuleData &md, const QList<Licencie> &licencies, bool remplacer)
{
    ImportCounts counts;
    // decide gets the set so that names not stored skip the query; nothing is written here, so the
    // counts are a forecast for planQuestion.
    QSet<QString> known = knownNames(md.session());
    for (const Licencie &l : licencies) {
        switch (decide(md.session(), l, remplacer, &known).kind) {
        case Decision::Kind::Ajout:
            ++counts.ajouts;
            known.insert(nameKey(l.nom, l.prenom)); // a second line of the same name finds it
            break;
        case Decision::Kind::Remplacement:
            ++counts.remplacements;
            break;
        case Decision::Kind::DejaPresent:
            ++counts.dejaPresents;
            break;
        case Decision::Kind::Refus:
            ++counts.refus;
            break;
        }
    }
    return counts;
}

ImportResult importLicencies(data::ModuleData &md, const QList<Licencie> &licencies, bool remplacer,
                             const data::Parametres &p, const QDate &today,
                             const std::function<void(int, const Licencie &)> &progress)
{
    // The categories of each sex are read once for the whole list, not once per licensee.
    data::OpenedTable joueurs(md.table(QStringLiteral("Joueurs")));
    const QList<CategorieAge> hommes = litCategories(md, QStringLiteral("Homme"));
    const QList<CategorieAge> femmes = litCategories(md, QStringLiteral("Femme"));
    ImportResult result;
    // One transaction around the whole loop, committed only after the last licensee; an exception
    // other than StoreError leaves the loop without reaching that commit.
    data::Session::Transaction all(md.session());
    QSet<QString> known = knownNames(md.session());
    for (int k = 0; k < licencies.size(); ++k) {
        const Licencie &l = licencies.at(k);
        if (progress)
            progress(k, l);
        const Decision d = decide(md.session(), l, remplacer, &known);
        if (d.kind == Decision::Kind::DejaPresent) {
            ++result.counts.dejaPresents;
            continue;
        }
        if (d.kind == Decision::Kind::Refus) {
            result.refus.append({l.line, l.listText(), d.raison});
            continue;
        }
        // decide has already refused any non-empty birth date that dateDuFichier cannot read, so
        // the optional holds a value here.
        const QDate naissance = l.dateNaissance.isEmpty() ? today : *dateDuFichier(l.dateNaissance);
        const bool homme = sexeDuFichier(l.sexe) == QLatin1String("Homme");
        // Only the birth year is passed, so licensees born in any month of the same year fall in
        // the same category.
        const Classement c =
            classe(homme ? hommes : femmes, p, naissance.year(), QStringLiteral("COMPETITION"));
        try {
            // A post refused leaves nothing by itself; a replacement also
            // takes back the removal of the member it replaces.
            std::optional<data::Session::Transaction> replacing;
            if (d.kind == Decision::Kind::Remplacement) {
                replacing.emplace(md.session());
                // The record removed is the one found by the Nom;Prenom key, the same pair that
                // decide looked up.
                if (joueurs->locate(QStringLiteral("Nom;Prenom"), {l.nom, l.prenom}))
                    joueurs->remove();
            }
            joueurs->append();
            fillRecord(*joueurs, l, naissance, today, c);
            joueurs->post();
            if (replacing)
                replacing->commit();
            // Recording the name only after a successful post means a later line of the same name
            // is looked up and found: replaced if remplacer, otherwise counted as already present.
            known.insert(nameKey(l.nom, l.prenom));
            // Only Ajout and Remplacement reach this point, and the expression picks the counter
            // to increment by kind.
            ++(d.kind == Decision::Kind::Ajout ? result.counts.ajouts : result.counts.remplacements);
        } catch (const data::StoreError &e) {
            // Cancelling an edit that is still open lets the next licensee start with a fresh
            // append.
            if (joueurs->isEditing())
                joueurs->cancel();
            result.refus.append({l.line, l.listText(), e.message()});
        }
    }
    all.commit();
    // Refusals from decide and from the table both land in result.refus, so the count is taken
    // from the list once the loop ends.
    result.counts.refus = int(result.refus.size());
    return result;
}

namespace {

QString lines(int n, const char *one, const char *many)
{
    // 0 and 1 take the singular in French.
    return QString::fromUtf8(n < 2 ? one : many).arg(n);
}

} // namespace

QString planQuestion(const ImportCounts &c)
{
    // All four lines are always present, zero counts included, as "0 ligne sera refusée".
    QStringList parts{lines(c.ajouts, "%1 joueur sera ajouté", "%1 joueurs seront ajoutés"),
                      lines(c.remplacements, "%1 joueur sera remplacé", "%1 joueurs seront remplacés"),
                      lines(c.dejaPresents, "%1 joueur déjà présent sera laissé tel quel",
                            "%1 joueurs déjà présents seront laissés tels quels"),
                      lines(c.refus, "%1 ligne sera refusée", "%1 lignes seront refusées")};
    return parts.join(QLatin1Char('\r')) + QStringLiteral("\r\rRécupérer les joueurs sélectionnés ?");
}

QString resultText(const ImportResult &r)
{
    QString text = QStringLiteral("Récupération des joueurs effectuée");
    text += QLatin1Char('\r') + recupereText(r.recuperes());
    if (r.refus.isEmpty())
        return text;
    // Only the first 40 refusals are listed; with 45, the last five are summed up as "… et 5
    // autres.".
    constexpr int shown = 40;
    text += QStringLiteral("\r\r") + lines(int(r.refus.size()), "%1 ligne refusée :", "%1 lignes refusées :");
    for (int k = 0; k < r.refus.size() && k < shown; ++k) {
        const Refus &f = r.refus.at(k);
        text += QStringLiteral("\rLigne %1 (%2) : %3").arg(f.line).arg(f.nom.simplified(), f.raison);
    }
    if (r.refus.size() > shown)
        text += QStringLiteral("\r… et %1 autres.").arg(r.refus.size() - shown);
    return text;
}

QString recupereText(int n)
{
    // Only exactly 1 takes the singular here; 0 reads "0 joueurs ont été récupérés", unlike
    // lines(), where 0 is singular.
    if (n == 1)
        return QStringLiteral("1 joueur a été récupéré à partir du Module Club.");
    return QStringLiteral("%1 joueurs ont été récupérés à partir du Module Club.").arg(n);
}

} // namespace corvane::members::federation
