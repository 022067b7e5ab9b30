--@ expect rows
--@ param IdFuncProg int query:SELECT IdFuncProg FROM tCondicaoTesteExec LIMIT 1
SELECT CE.IdCondicao, CE.Variavel, CE.Operador,
       CE.ValOperando1, CE.ValOperando2, CE.ValOperando3,
       V.Descricao AS DescricaoVariavel,
       O.Descricao AS DescricaoOperador
FROM tCondicaoTesteExec AS CE
INNER JOIN tDef_Variavel AS V ON CE.Variavel = V.Variavel
INNER JOIN tDef_Operador AS O ON CE.Operador = O.Operador
WHERE CE.IdFuncProg = :IdFuncProg