--@ expect rows
--@ param IdFuncProg int query:SELECT IdFuncProg FROM tReacaoAutoAbertura LIMIT 1
SELECT RA.IdReacao, RA.ValParametro1, RA.ValParametro2, RA.ValParametro3,
       DR.Descricao AS DescricaoReacao
FROM tReacaoAutoAbertura AS RA
INNER JOIN tDef_Reacao AS DR ON RA.Reacao = DR.Reacao
WHERE RA.IdFuncProg = :IdFuncProg