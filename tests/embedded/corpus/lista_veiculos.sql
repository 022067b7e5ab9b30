--@ expect rows
--@ param IdUsuario int 3
select distinct tv.* 
{{Associados=from tveiculo tv with (NOLOCK)  |from tveiculo tv with (NOLOCK) inner join tusuarioveiculo tu on (tu.IdUsuario = :IdUsuario and tv.idterminal = tu.idterminal) }}
{{Transp:Where tv.IDTransp = 3 
}}order by Veiculo