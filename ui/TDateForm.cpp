/*
 * Provides a modal date picker in which the calendar's selected date is the one value that
 * everything else shows. setDate moves the calendar, and shown() then rewrites the title, month
 * list, year box and date line from it under the updating_ guard, so that their own change signals
 * do not send the date back round. The arrows, the month list and the year box go through moveBy
 * and moveTo into setDate. Text typed in the date line is only marked by typed_, and parseTyped
 * reads it when the line loses focus or on "&Choisir", where takeTyped warns and blocks
 * acceptance.
 */
#include "ui/TDateForm.h"

#include "ui/Help.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::ui {

namespace {

// Tool buttons take no focus, so Tab skips them and a click leaves the keyboard focus where it
// was.
QToolButton *arrowButton(const QString &text, const QString &hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(30, 26);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

} // namespace

TDateForm::TDateForm(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Choisir une date"));
    setObjectName(QStringLiteral("TDateForm"));
    setProperty(HelpContextProperty, HelpContext); // for its message boxes
    const QLocale french(QLocale::French, QLocale::France);

    // The date typed whole, the quickest way to a birth date decades back.
    line_ = new QLineEdit(this);
    line_->setObjectName(QStringLiteral("Date saisie"));
    line_->setPlaceholderText(QStringLiteral("jj/mm/aaaa"));
    line_->setMaxLength(10);
    line_->setToolTip(QStringLiteral("Tapez la date (jj/mm/aaaa) puis Entrée"));
    line_->setMaximumWidth(line_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    auto *lineLabel = new QLabel(QStringLiteral("&Date :"), this);
    lineLabel->setBuddy(line_);
    auto *typed = new QHBoxLayout;
    typed->addWidget(lineLabel);
    typed->addWidget(line_);
    typed->addWidget(new QLabel(QStringLiteral("(jj/mm/aaaa)"), this));
    typed->addStretch(1);

    yearBack_ = arrowButton(QStringLiteral("«"), QStringLiteral("Année précédente"), this);
    monthBack_ = arrowButton(QStringLiteral("‹"), QStringLiteral("Mois précédent"), this);
    monthForward_ = arrowButton(QStringLiteral("›"), QStringLiteral("Mois suivant"), this);
    yearForward_ = arrowButton(QStringLiteral("»"), QStringLiteral("Année suivante"), this);

    title_ = new QLabel(this);
    title_->setAlignment(Qt::AlignCenter);
    QFont tf = title_->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.15);
    title_->setFont(tf);
    title_->setMinimumWidth(150);

    auto *head = new QHBoxLayout;
    head->addWidget(yearBack_);
    head->addWidget(monthBack_);
    head->addWidget(title_, 1);
    head->addWidget(monthForward_);
    head->addWidget(yearForward_);

    // Month and year chosen directly; letters typed in the list pick a month.
    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("Mois"));
    // Item m-1 holds month m, the mapping that shown() and the list's handler rely on; the first
    // letter of each locale name is raised.
    for (int m = 1; m <= 12; ++m) {
        QString name = french.standaloneMonthName(m);
        if (!name.isEmpty())
            name[0] = name.at(0).toUpper();
        month_->addItem(name);
    }
    year_ = new QSpinBox(this);
    year_->setObjectName(QStringLiteral("Annee"));
    year_->setRange(FirstYear, LastYear);
    year_->setToolTip(QStringLiteral("Tapez l'année"));
    auto *monthLabel = new QLabel(QStringLiteral("&Mois"), this);
    monthLabel->setBuddy(month_);
    auto *yearLabel = new QLabel(QStringLiteral("A&nnée"), this);
    yearLabel->setBuddy(year_);
    auto *pick = new QHBoxLayout;
    pick->addWidget(monthLabel);
    pick->addWidget(month_, 1);
    pick->addSpacing(8);
    pick->addWidget(yearLabel);
    pick->addWidget(year_);

    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("Calendrier"));
    calendar_->setLocale(french);
    calendar_->setDateRange(QDate(FirstYear, 1, 1), QDate(LastYear, 12, 31));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setNavigationBarVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar_->setGridVisible(true);
    QTextCharFormat weekend;
    weekend.setForeground(QColor(0xb0, 0x30, 0x30));
    calendar_->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar_->setWeekdayTextFormat(Qt::Sunday, weekend);

    choose_ = new QPushButton(QStringLiteral("&Choisir"), this);
    choose_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("&Annuler"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(choose_);
    buttons->addWidget(cancel_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(typed);
    layout->addLayout(head);
    layout->addLayout(pick);
    layout->addWidget(calendar_, 1);
    layout->addLayout(buttons);

    setTabOrder(line_, month_);
    setTabOrder(month_, year_);
    setTabOrder(year_, calendar_);
    setTabOrder(calendar_, choose_);
    setTabOrder(choose_, cancel_);
    // The filters catch Enter in the month list and year box, and the date line losing focus; see
    // eventFilter.
    line_->installEventFilter(this);
    month_->installEventFilter(this);
    year_->installEventFilter(this);

    // A year is twelve months through moveBy, so the day is kept or clamped the same way, for
    // example 29 February to 28 February.
    connect(yearBack_, &QToolButton::clicked, this, [this] { moveBy(-12); });
    connect(monthBack_, &QToolButton::clicked, this, [this] { moveBy(-1); });
    connect(monthForward_, &QToolButton::clicked, this, [this] { moveBy(1); });
    connect(yearForward_, &QToolButton::clicked, this, [this] { moveBy(12); });
    // The guard stops the list from moving the calendar again while shown() sets it; index 0 is
    // month 1.
    connect(month_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!updating_ && index >= 0)
            moveTo(calendar_->yearShown(), index + 1);
    });
    connect(year_, &QSpinBox::valueChanged, this, [this](int year) {
        if (!updating_)
            moveTo(year, calendar_->monthShown());
    });
    // textEdited fires only for the officer's typing, not for the setText in shown(), so typed_
    // marks only text that has not been checked yet.
    connect(line_, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this] { shown(); });
    connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] { shown(); });
    // A double click (or Enter) on a day chooses it, whatever the date line holds.
    connect(calendar_, &QCalendarWidget::activated, this, [this] {
        typed_ = false;
        accept();
    });
    connect(choose_, &QPushButton::clicked, this, &TDateForm::chooseShown);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    setDate(QDate::currentDate());
    line_->setFocus();
}

void TDateForm::setDate(const QDate &date)
{
    const QDate d = date.isValid() ? date : QDate::currentDate();
    calendar_->setSelectedDate(d);
    // The page is set from what the calendar now holds, so the month shown contains the selected
    // day.
    calendar_->setCurrentPage(calendar_->selectedDate().year(), calendar_->selectedDate().month());
    typed_ = false;
    shown();
}

QDate TDateForm::date() const
{
    return calendar_->selectedDate();
}

std::optional<QDate> TDateForm::parseTyped(const QString &text, QString *why)
{
    // Day, month and year separated by a slash, dot, dash or space, with one or two digits for the
    // day and month: "5-3-1980" gives day 5, month 3.
    static const QRegularExpression separated(
        QStringLiteral("^(\\d{1,2})[/.\\- ](\\d{1,2})[/.\\- ](\\d{4}|\\d{2})$"));
    // Digits run together, with exactly two for the day and two for the month: "150380" gives 15,
    // 03 and 80.
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4}|\\d{2})$"));
    const QString t = text.trimmed();
    // The separated form is tried first; m then holds whichever matched, with the day in capture
    // 1, the month in 2 and the year in 3.
    QRegularExpressionMatch m = separated.match(t);
    if (!m.hasMatch())
        m = packed.match(t);
    auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (!m.hasMatch())
        return refuse((t.isEmpty() ? QStringLiteral("Aucune date n'est tapée.")
                                   : QStringLiteral("« ") + t + QStringLiteral(" » n'est pas une date.")) +
                      QStringLiteral("\rTapez-la sous la forme jj/mm/aaaa, par exemple 15/03/1980."));
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        // "12.3.25": this century up to ten years ahead, the last one before.
        const int thisYear = QDate::currentDate().year();
        // "80" first gives 2080; while the current year is before 2070, that is more than ten
        // years ahead, so it becomes 1980.
        year += 2000;
        if (year > thisYear + 10)
            year -= 100;
    }
    // Checked before the date is built, so an out-of-range year gets its own message rather than
    // the one for a date that does not exist.
    if (year < FirstYear || year > LastYear)
        return refuse(
            QStringLiteral("L'année doit être comprise entre %1 et %2.").arg(FirstYear).arg(LastYear));
    // QDate rejects a day that the month lacks: "31/04/1990" is invalid and is refused as a date
    // that does not exist.
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return refuse(QStringLiteral("La date « ") + t + QStringLiteral(" » n'existe pas."));
    return d;
}

void TDateForm::moveBy(int months)
{
    // The day stays when the target month has it, else the month's last day.
    setDate(calendar_->selectedDate().addMonths(months));
}

void TDateForm::moveTo(int year, int month)
{
    // The day is clamped to the target month, so 31 in a month of 30 days gives 30. The first of
    // the month is always valid, so its length can be read from it.
    const QDate first(year, month, 1);
    setDate(QDate(year, month, std::min(calendar_->selectedDate().day(), first.daysInMonth())));
}

void TDateForm::shown()
{
    // Returns at once if it is already running. The month list and year box set below emit change
    // signals whose handlers check this flag, so they do not move the calendar back.
    if (updating_)
        return;
    updating_ = true;
    const QDate page(calendar_->yearShown(), calendar_->monthShown(), 1);
    QString text = QLocale(QLocale::French, QLocale::France).toString(page, QStringLiteral("MMMM yyyy"));
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    title_->setText(text);
    month_->setCurrentIndex(page.month() - 1);
    if (year_->value() != page.year())
        year_->setValue(page.year());
    // The line is rewritten from the calendar and typed_ is cleared, so any typed text not yet
    // taken is discarded.
    line_->setText(calendar_->selectedDate().toString(QStringLiteral("dd/MM/yyyy")));
    line_->selectAll();
    typed_ = false;
    updating_ = false;
}

bool TDateForm::takeTyped()
{
    // Nothing has been typed since the last sync, so the calendar's date stands.
    if (!typed_)
        return true;
    QString why;
    const std::optional<QDate> d = parseTyped(line_->text(), &why);
    if (!d) {
        // Shows the reason from parseTyped and returns the focus to the line with its text
        // selected for retyping; the dialog stays open.
        Messages::warning(why, this);
        line_->setFocus();
        line_->selectAll();
        return false;
    }
    setDate(*d);
    return true;
}

void TDateForm::chooseShown()
{
    if (takeTyped())
        accept();
}

bool TDateForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the month list or year box is consumed and moves the focus to the calendar. In the
    // date line it is not caught, so it reaches the dialog's default button "&Choisir".
    if (event->type() == QEvent::KeyPress && (watched == month_ || watched == year_)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter after a month or a year goes on to the days, not out of the form.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Commits any text still being typed in the spin box before the focus leaves it.
            if (watched == year_)
                year_->interpretText();
            calendar_->setFocus();
            return true;
        }
    }
    // Leaving the date line shows a date typed there on the calendar; a
    // wrong one waits for "&Choisir" to be refused.
    if (watched == line_ && event->type() == QEvent::FocusOut && typed_) {
        // With no why pointer the parse is silent; a bad text keeps typed_ set, so takeTyped
        // reports it later.
        if (const std::optional<QDate> d = parseTyped(line_->text()))
            setDate(*d);
    }
    return QDialog::eventFilter(watched, event);
}

void TDateForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        showHelp(HelpContext, this);
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<QDate> TDateForm::choose(const QDate &initial, QWidget *parent)
{
    TDateForm form(parent);
    form.setDate(initial);
    // Any result but Accepted, such as from "&Annuler" or Escape, yields nothing.
    if (runModal(form) != QDialog::Accepted)
        return std::nullopt;
    return form.date();
}

} // namespace corvane::ui
