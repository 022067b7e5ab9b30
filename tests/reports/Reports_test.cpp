// The registry the program and relatorios-batch build: the register reports
// are available in the catalogue through their entries.
#include "reports/ReportsTestSupport.h"

#include "app/core/Catalogue.h"

namespace rel::reports::testing {
namespace {

struct EntryCase {
    const char* name;
    const char* entry;
};

std::ostream& operator<<(std::ostream& os, const EntryCase& c) { return os << c.name; }

constexpr EntryCase kEntries[] = {
    {"Veiculos", "RdBtnVeic"},
    {"PontosDeReferencia", "RdBtnPntRef"},
    {"ClassesDeReferencia", "RdBtnClasses"},
    {"Perifericos", "rbListagemPerifericos"},
    {"Transicoes", "RdBtnTransicao"},
    {"SolicitacoesDeAutorizacao", "RdBtnAuto"},
    {"AlarmesEBloqueios", "RdBtnBloq"},
    {"EventosEspeciais", "RdBtnEvtEspeciais"},
    {"Telecomandos", "RdBtnTCmd"},
    {"AlertasGeradosPelosVeiculos", "RdBtnAlerta"},
    {"OutrosAlertas", "RdBtnOutAlertas"},
};

class Registered : public ReportsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(Registered, EntryIsAvailable)
{
    const QString entry = QString::fromLatin1(GetParam().entry);
    ASSERT_NE(app::findEntryByName(entry), nullptr);
    EXPECT_TRUE(dispatcher.disponivel(entry));
}

INSTANTIATE_TEST_SUITE_P(Catalogo, Registered, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::reports::testing
