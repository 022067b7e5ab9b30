--@ expect rows
--@ param IdFuncProg int query:SELECT IdFuncProg FROM tReacaoAutoFechamento LIMIT 1
SELECT RF.IdReacao, RF.ValParametro1, RF.ValParametro2, RF.ValParametro3,
       DR.Descricao AS DescricaoReacao
FROM tReacaoAutoFechamento AS RF
INNER JOIN tDef_Reacao AS DR ON RF.Reacao = DR.Reacao
WHERE RF.IdFuncProg = :IdFuncProg