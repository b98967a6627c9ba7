#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace corvane::data {
class ModuleData;
}

namespace corvane::letters {

// The mail window (TMailForm): one message to any of the members who have an
// e-mail address (former members included), handed to the mail program as a
// "mailto:" link. The address separator is kept in the settings.
class TMailForm : public QDialog {
    Q_OBJECT
public:
    explicit TMailForm(data::ModuleData &md, QWidget *parent = nullptr);
    int Affiche();

    // The send button: false when refused or when no mail program took it.
    bool envoyer();
    void toutSelectionner();
    void toutDeselectionner();
    void joindre();
    // Ticks every listed member of the team (the others stay as they are).
    void cocherEquipe(const QString &team);

    QListWidget *members() const { return members_; }
    QPlainTextEdit *recipients() const { return recipients_; }
    QComboBox *separatorChoice() const { return separator_; }
    QComboBox *teamChoice() const { return team_; }
    QLineEdit *subject() const { return subject_; }
    QPlainTextEdit *message() const { return message_; }
    QListWidget *attachments() const { return attachments_; }
    QString separator() const;

protected:
    void done(int result) override;

private:
    void rebuildRecipients();
    void separatorChanged();

    QStringList mails_; // at each line's position
    QStringList teams_;
    QListWidget *members_;
    QPlainTextEdit *recipients_;
    QComboBox *separator_;
    QComboBox *team_;
    QLineEdit *subject_;
    QPlainTextEdit *message_;
    QListWidget *attachments_;
};

} // namespace corvane::letters
