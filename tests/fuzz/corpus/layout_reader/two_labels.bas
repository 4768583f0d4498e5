dim ff as fillinfo
fc=getfgd:bc=getbkg
gprt  6 , 11 ,"Hello"
gprt  3 , 2 ,"World"
rectangle  50 , 60 , 89 , 79 ,fc,bc,1
bn= 1 
redim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)
x0( 0 )= 10 :y0( 0 )= 20 :x1( 0 )= 17 :y1( 0 )= 27 :des$( 0 )="Ship            "
x0( 1 )= 300 :y0( 1 )= 190 :x1( 1 )= 307 :y1( 1 )= 197 :des$( 1 )="Base            "
