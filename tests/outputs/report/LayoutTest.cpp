/*
 * Checks how the report layouter turns a report of bands into pages, mostly with the list report
 * and people table from ReportFixture. Tests fill the table, lay the report out into a Document
 * and read its pages, bands and items back. Other tests build small reports by hand to check
 * sheets without a source, text overflow and page setup. Several check that a layout walk leaves
 * the source's filter, cursor and controls as they were, including when a Layouter is stopped part
 * way.
 */
#include "outputs/report/Layouter.h"
#include "tests/outputs/report/ReportFixture.h"

using namespace corvane::core::report;
using corvane::test::ReportFixture;

namespace {

// The detail texts of every page, in order: one entry per record ("Nom").
QStringList detailNames(const Document &doc)
{
    QStringList out;
    for (const Page &p : doc.pages)
        for (const PageItem &i : p.items)
            if (i.band == BandKind::Detail && i.text.startsWith(QStringLiteral("Nom")))
                out << i.text;
    return out;
}

} // namespace

class Layout : public ReportFixture {};

TEST_F(Layout, aLongListRunsOverSeveralPagesWithTheFrameOnEach)
{
    fill(180);
    auto report = listReport();
    const Document doc = report->layout();

    // 180 records are enough to need at least three pages.
    ASSERT_GE(doc.pageCount(), 3);
    for (const Page &page : doc.pages) {
        SCOPED_TRACE(page.number);
        // The title band only opens page 1 and the summary only closes the last page, while the
        // column header and footer repeat on each page.
        EXPECT_EQ(page.bandCount(BandKind::Title), page.number == 1 ? 1 : 0);
        EXPECT_EQ(page.bandCount(BandKind::ColumnHeader), 1);
        EXPECT_EQ(page.bandCount(BandKind::PageFooter), 1);
        EXPECT_EQ(page.text(PageLabel), QStringLiteral("Page: %1").arg(page.number));
        EXPECT_EQ(page.text(TitreLabel).isEmpty(), page.number != 1);
        EXPECT_EQ(page.bandCount(BandKind::Summary), page.number == doc.pageCount() ? 1 : 0);

        // Bands follow each other without overlapping, and the footer sits at
        // the bottom margin with everything above it.
        const QRectF area = doc.setup.printableMm();
        // y is where the next content band must start: first the printable top, then the bottom of
        // each band placed.
        double y = area.top();
        for (const PlacedBand &b : page.bands) {
            if (b.kind == BandKind::PageFooter) {
                // The footer is pinned to the bottom of the printable area, so content may leave a
                // gap above it but never reach into it.
                EXPECT_NEAR(b.top + b.height, area.bottom(), 1e-9);
                EXPECT_LE(y, b.top + 1e-9);
            } else {
                EXPECT_NEAR(b.top, y, 1e-9);
                y = b.top + b.height;
            }
        }
        // A group header is never left alone at the foot of a page.
        std::vector<BandKind> content;
        for (const PlacedBand &b : page.bands)
            if (b.kind != BandKind::PageFooter)
                content.push_back(b.kind);
        EXPECT_NE(content.back(), BandKind::GroupHeader);
    }
    EXPECT_EQ(doc.pages.back().texts(BandKind::Summary), QStringList{QStringLiteral("Total: 180 personnes")});
}

TEST_F(Layout, everyRecordOnceInTheSourcesOrderWithAGroupHeaderAtEachChange)
{
    fill(180);
    QStringList expected;
    // The expected order is read by walking the table itself, so the details must come in the
    // source's order, each once.
    for (people->first(); !people->eof(); people->next())
        expected << people->asString("Nom");
    auto report = listReport();
    const Document doc = report->layout();

    EXPECT_EQ(detailNames(doc), expected);
    QStringList headers;
    for (const Page &p : doc.pages)
        headers << p.texts(BandKind::GroupHeader);
    // The group headers of all pages, put together, must give each town once and in order, with no
    // repeat at page breaks.
    EXPECT_EQ(headers, Villes);
}

TEST_F(Layout, nestedGroupsRepeatTheInnerHeaderWhenTheOuterKeyChanges)
{
    fill(40);
    auto report = listReport();
    // Inner key: the first letter of the age: unchanged across the town change.
    report->addGroup([this] { return people->asString("Age").left(1); }, 5)
        .computed([this] { return QStringLiteral("Age %1x").arg(people->asString("Age").left(1)); },
                  QRectF(0, 0, 40, 5));
    const Document doc = report->layout();
    QStringList headers;
    for (const Page &p : doc.pages)
        headers << p.texts(BandKind::GroupHeader);
    // Every town restarts the inner group even where the inner key is the same.
    int towns = 0;
    // The inner header must directly follow each town header; ASSERT_LT stops before reading past
    // the end.
    for (int i = 0; i < headers.size(); ++i)
        if (Villes.contains(headers[i])) {
            ++towns;
            ASSERT_LT(i + 1, headers.size());
            EXPECT_TRUE(headers[i + 1].startsWith(QStringLiteral("Age "))) << headers.join('|').toStdString();
        }
    EXPECT_EQ(towns, Villes.size());
}

TEST_F(Layout, theWalkFollowsTheFilterAndLeavesTheCursorWhereItWas)
{
    fill(60);
    // Only records with an Age below 30 stay, and the report must lay out just those, as many as
    // recordCount() gives under the filter.
    people->setFilterPredicate([](const corvane::data::RecordView &r) { return r.asInt("Age") < 30; });
    people->setFiltered(true);
    const int expected = people->recordCount();
    // Puts the cursor on a record away from the start, so a walk that did not restore it would be
    // seen.
    people->setRecNo(4);
    const QString current = people->asString("Nom");

    auto report = listReport();
    bool quietDuringWalk = true;
    // This computed item runs for each detail and records whether the table's controls are
    // disabled at that moment; it prints nothing.
    report->detail().computed(
        [&] {
            quietDuringWalk = quietDuringWalk && people->controlsDisabled();
            return QString();
        },
        QRectF(150, 0, 10, 5));
    int currentSignals = 0;
    // Counts the table's currentChanged signals during the layout.
    QObject::connect(people.get(), &corvane::data::Table::currentChanged, [&] { ++currentSignals; });
    const Document doc = report->layout();

    EXPECT_EQ(detailNames(doc).size(), expected);
    EXPECT_TRUE(quietDuringWalk);
    EXPECT_FALSE(people->controlsDisabled());
    EXPECT_EQ(people->asString("Nom"), current);
    EXPECT_LE(currentSignals, 1); // bound widgets hear of the walk at most once, at its end
}

TEST_F(Layout, anEmptySourceStillPrintsTheFrame)
{
    // fill() is not called, so the table has no records.
    auto report = listReport();
    const Document doc = report->layout();
    ASSERT_EQ(doc.pageCount(), 1);
    const Page &page = doc.pages[0];
    EXPECT_EQ(page.text(TitreLabel), QStringLiteral("Liste des personnes"));
    EXPECT_EQ(page.texts(BandKind::ColumnHeader),
              (QStringList{QStringLiteral("Nom"), QString::fromUtf8("Prénom"), QStringLiteral("Age")}));
    EXPECT_EQ(page.bandCount(BandKind::PageFooter), 1);
    EXPECT_EQ(page.bandCount(BandKind::Detail), 0);
    EXPECT_EQ(page.bandCount(BandKind::GroupHeader), 0);
    EXPECT_EQ(page.texts(BandKind::Summary), QStringList{QStringLiteral("Total: 0 personnes")});
}

TEST_F(Layout, aSheetWithoutSourceLaysItsDetailOnce)
{
    // A report with no source still lays its detail band out once, and the footer's page number
    // prints "1".
    Report sheet(QStringLiteral("Fiche"));
    sheet.detail(30).label(QStringLiteral("Nom : Martin"), QRectF(0, 0, 60, 6));
    sheet.pageFooter(8).pageNumber(QRectF(0, 0, 40, 6), QString());
    const Document doc = sheet.layout();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].texts(), (QStringList{QStringLiteral("Nom : Martin"), QStringLiteral("1")}));
}

TEST_F(Layout, aSummaryThatDoesNotFitGoesToANewPageWithItsHeaders)
{
    fill(20);
    auto report = listReport();
    // A 200 mm summary does not fit under the details of 20 records, so it moves to page 2, which
    // gets the column header again but no details.
    report->summary().setHeight(200);
    const Document doc = report->layout();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[1].bandCount(BandKind::Detail), 0);
    EXPECT_EQ(doc.pages[1].bandCount(BandKind::ColumnHeader), 1);
    EXPECT_EQ(doc.pages[1].bandCount(BandKind::Summary), 1);
}

TEST_F(Layout, bandsCanBeLeftOutRecordByRecord)
{
    fill(20);
    auto report = listReport();
    // Only records with an even age print their detail; the fixture's 20 records give 10.
    report->detail().setPrintIf([this] { return people->asInt("Age") % 2 == 0; });
    const Document doc = report->layout();
    EXPECT_EQ(detailNames(doc).size(), 10);
}

TEST_F(Layout, wrappedTextsStretchTheirBandAndLongOneLineTextsAreMarked)
{
    Report r(QStringLiteral("Notes"));
    const QString longText = QString::fromUtf8("Une observation assez longue pour tenir sur plusieurs lignes "
                                               "dans une colonne étroite de quarante millimètres.");
    // The detail band is 5 mm high and may stretch; the wrapped label makes it grow past 10 mm.
    Band &d = r.detail(5);
    d.setStretch(true);
    d.label(longText, QRectF(0, 0, 40, 5)).wrapped();
    d.label(longText, QRectF(50, 0, 40, 5)).named(QStringLiteral("cut"));
    d.label(QStringLiteral("court"), QRectF(100, 0, 40, 5)).named(QStringLiteral("short"));
    // Amounts carry characters beyond Latin-1 (the euro sign, no-break spaces).
    d.label(QString::fromUtf8("1\u202f250,00\u00a0€"), QRectF(0, 20, 8, 5))
        .named(QStringLiteral("narrowAmount"));
    d.label(QString::fromUtf8("1\u202f250,00\u00a0€"), QRectF(0, 30, 30, 5)).named(QStringLiteral("amount"));
    // "iiii" and "MMMM" have the same length and very different widths.
    d.label(QStringLiteral("iiiiiiii"), QRectF(0, 40, 10, 5)).named(QStringLiteral("thin"));
    d.label(QStringLiteral("MMMMMMMM"), QRectF(0, 50, 10, 5)).named(QStringLiteral("wide"));
    const Document doc = r.layout();
    const Page &page = doc.pages[0];
    ASSERT_EQ(page.bands.size(), 1u);
    EXPECT_GT(page.bands[0].height, 10.0);
    EXPECT_FALSE(page.items[0].overflows);
    EXPECT_TRUE(page.item(QStringLiteral("cut"))->overflows);
    EXPECT_FALSE(page.item(QStringLiteral("short"))->overflows);
    EXPECT_TRUE(page.item(QStringLiteral("narrowAmount"))->overflows);
    EXPECT_FALSE(page.item(QStringLiteral("amount"))->overflows);
    EXPECT_FALSE(page.item(QStringLiteral("thin"))->overflows);
    EXPECT_TRUE(page.item(QStringLiteral("wide"))->overflows);
}

TEST_F(Layout, pageSetUpGivesThePaperAndTheMarginsInMillimetres)
{
    // Paper sizes are in millimetres: portrait is 210 × 297 and landscape the same turned.
    EXPECT_EQ(PageSetup::portrait().paperMm(), QSizeF(210, 297));
    EXPECT_EQ(PageSetup::landscape().paperMm(), QSizeF(297, 210));
    // narrow() on landscape leaves 8 mm at the sides and 10 mm at top and bottom: 297 − 16 = 281
    // and 210 − 20 = 190.
    EXPECT_EQ(PageSetup::landscape().narrow().printableMm(), QRectF(8, 10, 281, 190));
    // Margins are given in tenths of a millimetre: 300 is 30 mm, leaving 210 − 60 = 150 by 297 −
    // 60 = 237.
    EXPECT_EQ(PageSetup().margins(300, 300, 300, 300).printableMm(), QRectF(30, 30, 150, 237));
    EXPECT_EQ(PageSetup().customSize(210, 148).paperMm(), QSizeF(210, 148));

    Report cle(QStringLiteral("FICHE DE CLE"), PageSetup().customSize(210, 148));
    cle.detail(10).label(QStringLiteral("Clé"), QRectF(0, 0, 30, 5));
    const Document doc = cle.layout();
    // The label at (0, 0) in its band lands at (10, 10) on the 210 × 148 page.
    EXPECT_EQ(doc.pages[0].items[0].rect, QRectF(10, 10, 30, 5));
}

TEST_F(Layout, aLayouterStoppedHalfWayLeavesTheSourceAsItFoundIt)
{
    fill(500);
    people->setRecNo(7);
    const QString current = people->asString("Nom");
    auto report = listReport();
    {
        // The braces end the Layouter's life before the checks below, which show that destroying
        // it restores the source.
        Layouter l(*report);
        // step(100) returns false here: with 500 records the layout is not done, yet some pages
        // are finished and the table's controls stay disabled.
        EXPECT_FALSE(l.step(100));
        EXPECT_FALSE(l.finishedPages().empty());
        EXPECT_TRUE(people->controlsDisabled());
    }
    EXPECT_FALSE(people->controlsDisabled());
    EXPECT_EQ(people->asString("Nom"), current);
}

TEST_F(Layout, aGroupHeaderCanBeRepeatedWhereItsGroupGoesOnOverAPageBreak)
{
    fill(180);
    auto report = listReport();
    // With the first group's header repeated on new pages, each page starts with the header of the
    // town its first record belongs to.
    report->groups().front()->header.setRepeatOnNewPage(true);
    const Document doc = report->layout();
    ASSERT_GE(doc.pageCount(), 3);
    for (const Page &page : doc.pages) {
        // Right after the column header comes the header of the town the
        // page's first record belongs to.
        ASSERT_GE(page.bands.size(), 3u);
        // Page 1 has the title band before the column header, so its group header is third; on
        // other pages it is second.
        const size_t first = page.number == 1 ? 2 : 1;
        EXPECT_EQ(page.bands[first].kind, BandKind::GroupHeader) << page.number;
    }
    QStringList headers;
    for (const Page &p : doc.pages)
        headers << p.texts(BandKind::GroupHeader);
    // The repeats make more headers than towns; with duplicates removed they are the towns in
    // order.
    EXPECT_GT(headers.size(), Villes.size());
    headers.removeDuplicates();
    EXPECT_EQ(headers, Villes);
}
