# Trigger boxes of 0.5 x 1 x 0.1 m, 0.2 m apart on a straight line, and one body of 0.5 x 1 x 1 m
# moved to its place on the line every physics step (10 m/s at 60 steps a second), as in SceneGates.
# Prints the mean time of a frame over FRAMES frames after a warm-up, and the enters counted.
extends Spatial

const GATES = 10000
const WARMUP = 60
const FRAMES = 3600

var body
var frame = 0
var entered = 0
var started_usec = 0


func _ready():
	var gate_shape = BoxShape.new()
	gate_shape.extents = Vector3(0.25, 0.5, 0.05)
	for i in range(GATES):
		var gate = Area.new()
		gate.monitoring = false
		var shape = CollisionShape.new()
		shape.shape = gate_shape
		gate.add_child(shape)
		gate.translation = Vector3(0, 0, 0.2 * i)
		add_child(gate)
	body = Area.new()
	var body_shape = BoxShape.new()
	body_shape.extents = Vector3(0.25, 0.5, 0.5)
	var shape = CollisionShape.new()
	shape.shape = body_shape
	body.add_child(shape)
	add_child(body)
	body.connect("area_entered", self, "_on_area_entered")


func _on_area_entered(_other):
	entered += 1


func _physics_process(_delta):
	body.translation = Vector3(0, 0, 10.0 * ((frame - WARMUP) % 3600) / 60.0)
	frame += 1
	if frame == WARMUP:
		started_usec = OS.get_ticks_usec()
	elif frame == WARMUP + FRAMES:
		var per_frame = float(OS.get_ticks_usec() - started_usec) / FRAMES
		print("peer_result frame_us=%f enters=%d" % [per_frame, entered])
		get_tree().quit()
