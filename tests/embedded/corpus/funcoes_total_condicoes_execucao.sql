--@ expect rows
--@ param IdGrupoFuncProg int 3
select totalCondicaoExecucao = count (*)
from tCondicaoTesteExec as ra inner join tFuncProg as fp
    on ra.IdFuncProg = fp.IdFuncProg
where fp.IdGrupoFuncProg = :IdGrupoFuncProg