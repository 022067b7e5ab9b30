--@ expect rows
--@ param IdFuncProg int query:SELECT IdFuncProg FROM tRegra WHERE Criterio <> 0 ORDER BY IdRegra LIMIT 1
--@ param IdRegra int query:SELECT IdRegra FROM tRegra WHERE Criterio <> 0 ORDER BY IdRegra LIMIT 1
SELECT C.IdCondicao, C.Variavel, C.Operador,
       C.ValOperando1, C.ValOperando2, C.ValOperando3,
       V.Descricao AS DescricaoVariavel,
       O.Descricao AS DescricaoOperador
FROM tCondicaoTeste AS C
INNER JOIN tDef_Variavel AS V ON C.Variavel = V.Variavel
LEFT JOIN tDef_Operador AS O ON C.Operador = O.Operador
WHERE C.IdFuncProg = :IdFuncProg AND
      C.IdRegra = :IdRegra