--@ expect rows
select top 1 Nome 
from tcentral
where EstaCentral = 1