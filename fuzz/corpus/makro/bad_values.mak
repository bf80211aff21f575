[FLAG]
F001=-5,300,x,,1e9
[Einstellungen]
USEFILTER=1
