ifconfig lan0
route add default
domain
nameserver
	ifconfig	lan0	1.2.3.4 netmask 255.0.0.0
