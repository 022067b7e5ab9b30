--@ expect rows
--@ param IdFuncProg int query:SELECT IdFuncProg FROM tRegra WHERE Criterio <> 0 ORDER BY IdRegra LIMIT 1
--@ param IdRegra int query:SELECT IdRegra FROM tRegra WHERE Criterio <> 0 ORDER BY IdRegra LIMIT 1
SELECT RC.IdReacao, RC.ValParametro1, RC.ValParametro2, RC.ValParametro3,
       DR.Descricao AS DescricaoReacao
FROM tReacaoAuto AS RC
INNER JOIN tDef_Reacao AS DR ON RC.Reacao = DR.Reacao
WHERE RC.IdFuncProg = :IdFuncProg AND
      RC.IdRegra = :IdRegra