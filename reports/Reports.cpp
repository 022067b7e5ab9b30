#include "reports/Reports.h"

#include "reports/frame/TfrmPntRef.h"
#include "reports/frame/TfrmRelatClasse.h"
#include "reports/frame/TfrmRelatPerifericos.h"
#include "reports/frame/TfrmRelatVeic.h"
#include "reports/messages/TfrmRelatMens.h"
#include "reports/messages/TfrmRelatMensER.h"
#include "reports/messages/TfrmRelatMensF.h"
#include "reports/messages/TfrmRelatMensFEnv.h"
#include "reports/messages/TfrmRelatMensR.h"
#include "reports/messages/TfrmRelatRecibo.h"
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
        {QStringLiteral("RdBtnMens"), -1, CarregaQryMens, TfrmRelatMens},
        {QStringLiteral("RdBtnMensR"), -1, CarregaQryMensR, TfrmRelatMensR},
        {QStringLiteral("RdBtnMensER"), -1, CarregaQryMensER, TfrmRelatMensER},
        {QStringLiteral("RdBtnMensF"), -1, CarregaQryMensF, TfrmRelatMensF},
        {QStringLiteral("RdBtnMensFEnv"), -1, CarregaQryMensFEnv, TfrmRelatMensFEnv},
        {QStringLiteral("RdBtnRecibo"), -1, CarregaQryRecibo, TfrmRelatRecibo},
    };
    for (const data::ReportRegistration& r : reports)
        registry.add(r);
}

} // namespace rel::reports
