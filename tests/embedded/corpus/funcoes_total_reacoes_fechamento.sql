--@ expect rows
--@ param IdGrupoFuncProg int 3
select totalReacaoAutoFechamento = count (*)
from tReacaoAutoFechamento as ra inner join tFuncProg as fp
    on ra.IdFuncProg = fp.IdFuncProg
where fp.IdGrupoFuncProg = :IdGrupoFuncProg