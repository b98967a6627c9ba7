#pragma once

#include <QChar>

#include <functional>

class QWidget;

namespace corvane::data {
class ModuleData;
}

namespace corvane::ui {

// Every command of the main window's menus, in menu order.
enum class Cmd {
    CloturerSaison,
    VisualiserSaison,
    InfosSaisons,
    FicheMemo,
    Sauvegarder,
    Restaurer,
    Parametrage,
    Musique,
    ChangerMotDePasse,
    VoirProfil,
    ChangementProfil,
    GestionProfils,
    ConfigurerImprimante,
    Quitter,
    Joueurs,
    Clubs,
    Villes,
    Equipes,
    Divers,
    ListeJoueurs,
    Impayes,
    Certificats,
    Autorisations,
    Convocations,
    Previsualisation,
    Courriers,
    Modeles,
    Adresses,
    EnvoyerMail,
    Etiquettes,
    Compta,
    Postes,
    Tresorerie,
    Periodiques,
    Virement,
    Activites,
    Bilan,
    BilanComptes,
    BilanPostes,
    BilanActivites,
    BordereauxCheques,
    BordereauxEspeces,
    Dettes,
    Deplacements,
    Materiels,
    Dotation,
    Prets,
    Fournisseurs,
    Locaux,
    Repertoires,
    DateHeure,
    Simulation,
    Anniversaires,
    Exportation,
    Importation,
    ImportFederation,
    Aide,
    Assistant,
    Connexions,
    APropos,
};

// What a subsystem needs to put its windows behind the main window's menu
// items and tool buttons. Each subsystem has a `registerCommands(Commands &)`
// that the program calls once; a command left without a window stays
// disabled.
class Commands {
public:
    // Opens a window modally as a module: its parent, the data, and the
    // user's rights letter on it (from the rights row of its menu entry;
    // "T" for an entry without a row).
    using Window = std::function<void(QWidget *parent, data::ModuleData &md, QChar rights)>;

    virtual ~Commands() = default;
    // The menu item (and its tool button) opens `window` through the
    // window-opening convention: tell-tale record, hourglass, the window,
    // the main window's own follow-up for that command.
    virtual void addWindow(Cmd cmd, Window window) = 0;
};

} // namespace corvane::ui
