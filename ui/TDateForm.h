#pragma once

#include <QDate>
#include <QDialog>

#include <optional>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace corvane::ui {

// The shared date picker "Choisir une date": a date line where a date is
// typed as "15/03/1980", a month list and a year box (both typed into), a
// month calendar under a title "janvier 2010", buttons for the year and
// month before and after, "&Choisir" (or a double click on a day, or Enter
// in the date line) and "&Annuler". Help context 9.
//
//   if (auto d = ui::TDateForm::choose(current, this)) table->setValue("Date", *d);
class TDateForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 9;
    // The years the picker offers.
    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 2100;

    explicit TDateForm(QWidget *parent = nullptr);

    void setDate(const QDate &date); // an invalid date shows today
    QDate date() const;

    // A date typed as day, month, year ("15/03/1980", "15.3.1980",
    // "15031980"); nothing when the text is not one, and then `why` says so
    // in French (a date that does not exist, a year out of range).
    static std::optional<QDate> parseTyped(const QString &text, QString *why = nullptr);

    // Runs the form (through runModal) on `initial`, or today when it is
    // invalid; the chosen date, or nothing for "&Annuler".
    static std::optional<QDate> choose(const QDate &initial, QWidget *parent = nullptr);

    QCalendarWidget *calendar() const { return calendar_; }
    QLabel *titleLabel() const { return title_; }
    QLineEdit *dateLine() const { return line_; }
    QComboBox *monthList() const { return month_; }
    QSpinBox *yearBox() const { return year_; }
    QToolButton *yearBackButton() const { return yearBack_; }
    QToolButton *monthBackButton() const { return monthBack_; }
    QToolButton *monthForwardButton() const { return monthForward_; }
    QToolButton *yearForwardButton() const { return yearForward_; }
    QPushButton *chooseButton() const { return choose_; }
    QPushButton *cancelButton() const { return cancel_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveBy(int months);
    void moveTo(int year, int month);
    void shown(); // the title, the month list, the year box and the date line follow the calendar
    bool takeTyped();
    void chooseShown();

    QCalendarWidget *calendar_;
    QLabel *title_;
    QLineEdit *line_;
    QComboBox *month_;
    QSpinBox *year_;
    QToolButton *yearBack_;
    QToolButton *monthBack_;
    QToolButton *monthForward_;
    QToolButton *yearForward_;
    QPushButton *choose_;
    QPushButton *cancel_;
    bool typed_ = false;    // the date line holds text not yet checked
    bool updating_ = false; // the controls are being set from the calendar
};

} // namespace corvane::ui
