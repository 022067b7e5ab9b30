--@ expect rows
SELECT GFP.IdGrupoFuncProg,
       GFP.Descricao AS DescricaoGrupo,
       FP.IdFuncProg,
       FP.Descricao AS DescricaoFP
FROM tGrupoFuncProg AS GFP
INNER JOIN tFuncProg AS FP ON GFP.IdGrupoFuncProg = FP.IdGrupoFuncProg
{{Filtro=|WHERE GFP.IdGrupoFuncProg = 2|WHERE GFP.IdGrupoFuncProg = 2 AND FP.IdFuncProg = 3}}
ORDER BY GFP.Descricao, FP.Descricao