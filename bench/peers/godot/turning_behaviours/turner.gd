# Turns its object about the world's y axis by the frame's delta time in degrees, as the engine's
# benchmark behaviour does.
extends Spatial


func _process(delta):
	global_rotate(Vector3.UP, deg2rad(delta))
