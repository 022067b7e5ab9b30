--@ expect rows
SELECT IdGrupoFuncProg = -1, DescricaoGrupo = '*'
UNION ALL
SELECT GFP.IdGrupoFuncProg,
       GFP.Descricao AS DescricaoGrupo
FROM tGrupoFuncProg AS GFP
ORDER BY DescricaoGrupo