route add default 9.3.1.1 1
ifconfig lan0 9.3.1.20 netmask 255.255.255.0
dhcpstrt -d 15
domain example.org
nameserver 9.3.1.2
nameserver 9.3.1.3
