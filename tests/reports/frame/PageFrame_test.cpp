// The page frame: its date texts in the locale, and the criteria line and
// footer each report form gets from the frame's table of differences.
#include "reports/ReportsTestSupport.h"

#include <stdexcept>

namespace rel::reports::testing {
namespace {

// Each case pairs a frame formatting function with an instant and the text that function must give
// for it.
struct TextCase {
    const char* name;
    QString (*format)(const QDateTime&);
    QDateTime instant;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

// These are const rather than constexpr because QDateTime is not a literal type. The cases pin
// issueDateText's long date with no "de" before the year and periodText keeping the time even at
// midnight. They also pin periodDateTimeText dropping the time only at exactly 00:00:00; one
// second later the time is printed again.
const TextCase kTexts[] = {
    {"EmissaoSemDeAntesDoAno", issueDateText, QDateTime(QDate(2012, 3, 5), QTime(14, 30)), "segunda-feira, 5 de março 2012"},
    {"EmissaoDiaDeDoisDigitos", issueDateText, QDateTime(QDate(2026, 12, 12), QTime(0, 0)), "sábado, 12 de dezembro 2026"},
    {"PeriodoComHora", periodText, QDateTime(QDate(2012, 3, 5), QTime(14, 30)), "05/03/2012 14:30:00"},
    {"PeriodoMeiaNoiteComHora", periodText, QDateTime(QDate(2012, 3, 5), QTime(0, 0)), "05/03/2012 00:00:00"},
    {"DataHoraMeiaNoiteSoData", periodDateTimeText, QDateTime(QDate(2012, 3, 5), QTime(0, 0)), "05/03/2012"},
    {"DataHoraComHora", periodDateTimeText, QDateTime(QDate(2012, 3, 5), QTime(0, 0, 1)), "05/03/2012 00:00:01"},
};

// No database is needed, so this suite derives from TestWithParam instead of ReportsTest.
class FrameText : public ::testing::TestWithParam<TextCase> {};

TEST_P(FrameText, PrintsInTheLocale)
{
    EXPECT_EQ(GetParam().format(GetParam().instant), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Frame, FrameText, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

struct FormCase {
    const char* name;
    const char* form;
    const char* criteria; // the criteria line; "" when the form prints none
    const char* version;  // the footer's last line
};

std::ostream& operator<<(std::ostream& os, const FormCase& c) { return os << c.name; }

// The masked version ends the footer of every form except the one with its own fixed version text.
constexpr const char* kStamped = "Corvanta Tecnologia SA\t<versão>";
// The criteria lines record which boxes each form prints. Some show dates without the time at
// midnight, some leave out the carrier or the vehicle, one uses "Período:" instead of "Data de:",
// one puts the class where the vehicle goes, and some print no line at all.
constexpr FormCase kForms[] = {
    {"Completo", "TfrmRelatPos",
     "Critérios de seleção\tData de:\t05/03/2012 00:00:00\ta\t06/03/2012 23:59:59\tFrota:\tAlfa\tVeículo:\tV1", kStamped},
    {"DataHoraPadrao", "TfrmRelatMens",
     "Critérios de seleção\tData de:\t05/03/2012\ta\t06/03/2012 23:59:59\tFrota:\tAlfa\tVeículo:\tV1", kStamped},
    {"SemTransportadora", "TfrmRelatEven",
     "Critérios de seleção\tData de:\t05/03/2012 00:00:00\ta\t06/03/2012 23:59:59\tVeículo:\tV1", kStamped},
    {"SemVeiculo", "TfrmRelatEstatisticaSat",
     "Critérios de seleção\tData de:\t05/03/2012 00:00:00\ta\t06/03/2012 23:59:59\tFrota:\tAlfa", kStamped},
    {"Periodo", "TfrmRelatEvtOcorridos", "Critérios de seleção\tPeríodo:\t05/03/2012 00:00:00\ta\t06/03/2012 23:59:59", kStamped},
    {"PeriodoOculto", "TfrmRelatVeic", "Critérios de seleção\tFrota:\tAlfa", kStamped},
    {"ClasseNoLugarDoVeiculo", "TfrmPntRef", "Critérios de seleção\tClasse:\tPostos", kStamped},
    {"NadaImpresso", "TfrmRelatClasse", "", kStamped},
    {"SemLinhaDeCriterios", "TfrmRelatTransicao", "", kStamped},
    {"VersaoDeProjeto", "TfrmRelatTrocaSinalCM", "Critérios de seleção\tData de:\t05/03/2012 00:00:00\ta\t06/03/2012 23:59:59",
     "Corvanta Tecnologia SA\tVersão: 7.03"},
};

class FrameOfForm : public ReportsTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FrameOfForm, ShowsTheCriteriaTheFormUses)
{
    // The dates are two days apart and every box is filled, so each criterion a form prints shows
    // its own distinct value.
    central.criteria.values.PkDataInicial = QDateTime(QDate(2012, 3, 5), QTime(0, 0));
    central.criteria.values.PkDataFinal = QDateTime(QDate(2012, 3, 6), QTime(23, 59, 59));
    central.criteria.values.CmbBxTransp = QStringLiteral("Alfa");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("V1");
    central.criteria.values.CmbBxClasse = QStringLiteral("Postos");
    // A bare report is built with only the frame and one detail label, and printIfEmpty is set.
    report::Report r;
    r.printIfEmpty = true;
    declareFrame(r, central.dm, {.form = GetParam().form, .title = QStringLiteral("TÍTULO")});
    r.addBand(report::BandKind::Detail, kLine).label({0, 0, 100, kLine}, QStringLiteral("linha"));
    prepared = report::prepare(r);
    // The expected page runs: title, criteria line, body, issue line and footer. The empty string
    // at the end matches the newline pagesText adds after the last page.
    QStringList wanted = {
        QStringLiteral("=== página 1 ==="), QStringLiteral("TÍTULO"), QString::fromUtf8(GetParam().criteria),
        QStringLiteral("linha"), QStringLiteral("<emissão>\tPágina:\t1"), QString::fromUtf8(GetParam().version), QString()};
    // A form that prints no criteria line leaves no blank line in its place, so that entry is
    // removed.
    if (wanted[2].isEmpty())
        wanted.removeAt(2);
    EXPECT_EQ(pagesText().toStdString(), wanted.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Frame, FrameOfForm, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportsTest, FrameOfAnUnknownFormIsRefused)
{
    report::Report r;
    // A form name missing from the frame's table makes declareFrame throw instead of building a
    // frame.
    EXPECT_THROW(declareFrame(r, central.dm, {.form = "TfrmInexistente"}), std::invalid_argument);
}

} // namespace
} // namespace rel::reports::testing
