# 10,000 objects with a per-frame script each. Prints the mean time of a frame over FRAMES frames
# after a warm-up.
extends Spatial

const OBJECTS = 10000
const WARMUP = 60
const FRAMES = 600

var frame = 0
var started_usec = 0


func _ready():
	var turner = load("res://turner.gd")
	for i in range(OBJECTS):
		var node = Spatial.new()
		node.set_script(turner)
		add_child(node)


func _process(_delta):
	frame += 1
	if frame == WARMUP:
		started_usec = OS.get_ticks_usec()
	elif frame == WARMUP + FRAMES:
		var per_frame = float(OS.get_ticks_usec() - started_usec) / FRAMES
		print("peer_result frame_us=%f" % per_frame)
		get_tree().quit()
