ifconfig lan0 10.1.2.3 netmask 255.255.0.0
route add default 10.1.0.1 1
domain first.example
nameserver 10.1.0.2
