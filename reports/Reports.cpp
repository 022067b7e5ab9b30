#include "reports/Reports.h"

#include "reports/frame/TfrmPntRef.h"
#include "reports/frame/TfrmRelatClasse.h"
#include "reports/frame/TfrmRelatPerifericos.h"
#include "reports/frame/TfrmRelatVeic.h"
#include "reports/operations/FuncProg.h"
#include "reports/operations/TFRelatFuncProgTotal.h"
#include "reports/operations/TfrmComunicPos.h"
#include "reports/operations/TfrmRelatEstatisticaSat.h"
#include "reports/operations/TfrmRelatFuncProg_Res.h"
#include "reports/operations/TfrmRelatTransicao.h"
#include "reports/tracking/TfrmRelatEven.h"
#include "reports/tracking/TfrmRelatEvtOcorridos.h"
#include "reports/tracking/TfrmRelatPos.h"

namespace rel::reports {

void registerReports(data::ReportRegistry& registry)
{
    const data::ReportRegistration reports[] = {
        {QStringLiteral("rbListagemPerifericos"), -1, AbreCadastroPerifericos, TfrmRelatPerifericos},
        {QStringLiteral("RdBtnClasses"), -1, CarregaClasse, TfrmRelatClasse},
        {QStringLiteral("RdBtnPntRef"), -1, CarregaQryPntRef, TfrmPntRef},
        {QStringLiteral("RdBtnVeic"), -1, CarregaQryVeic, TfrmRelatVeic},
        {QStringLiteral("RdBtnPos"), -1, CarregaQryPrinc, TfrmRelatPos},
        {QStringLiteral("RdBtnEven"), -1, CarregaQryEven, TfrmRelatEven},
        {QStringLiteral("RdBtnEvtOcorridos"), -1, CarregaQryPrinc, TfrmRelatEvtOcorridos},
        {QStringLiteral("RdBtnTransicao"), -1, CarregaQryTransicao, TfrmRelatTransicao},
        {QStringLiteral("rbComunicSat"), -1, CarregaQryComunicSat, TfrmComunicPos},
        {QStringLiteral("rbEstatisticaSat"), -1, CarregaQryEstatisticaSat, TfrmRelatEstatisticaSat},
        {QStringLiteral("RdBtnFuncProg"), 0, CarregaQryFuncProg, TFRelatFuncProgTotal},
        {QStringLiteral("RdBtnFuncProg"), 1, CarregaQryFuncProg, TfrmRelatFuncProg_Res},
    };
    for (const data::ReportRegistration& r : reports)
        registry.add(r);
}

} // namespace rel::reports
